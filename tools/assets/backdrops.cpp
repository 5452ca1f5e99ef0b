// Full-frame 320×200 backdrops: a desert sky, an abstract noisy backdrop, a dusk sky over the
// sea (the rain scene's water reflects it) and blue glitch art (the tumbling cubes' ground).
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {
constexpr int W = FRAME_WIDTH, H = FRAME_HEIGHT;
}

// Painted back to front: sky and ground, clouds, sun, then the ridge that covers the sun's lower
// part. The fixed rows and columns below assume a 320×200 frame.
Canvas makeDesertSky()
{
    Canvas canvas(W, H);
    verticalGradient(canvas, 0, 150,
                     Ramp{{{0.0f, hexColour(0x141A38)},
                           {0.55f, hexColour(0x3A3E6E)},
                           {0.85f, hexColour(0xC0705A)},
                           {1.0f, hexColour(0xFFC080)}}});
    verticalGradient(canvas, 151, H - 1, Ramp{{{0.0f, hexColour(0x6A2E14)}, {1.0f, hexColour(0x1E0C06)}}});
    // Thin high clouds catching the last light.
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < W; ++x) {
            // Dividing x by 60 and y by 12 stretches the noise five times wider than tall, which
            // makes streaks. The factor y / 140 fades them out towards the top: at row 70 the
            // strongest cloud adds 0.175 of its colour instead of 0.35.
            float c = fbm(x / 60.0f, y / 12.0f, {}, 5, 0.55f, 1001);
            addLight(canvas.at(x, y), hexColour(0xFFA080), smoothstep(0.55f, 0.8f, c) * 0.35f * (y / 140.0f));
        }
    addGlow(canvas, 210, 150, 90, hexColour(0xFFB060), 0.7f, 2.0f);
    paintDisc(canvas, 210, 148, 9, hexColour(0xFFF0C0));
    // A far ridge of dunes against the horizon.
    std::vector<Point> ridge{{0, H}};
    // The second noise coordinate stays fixed, so the ridge follows a one-dimensional profile.
    // Noise of 0.5 puts it at row 146 and 0.8 at row 152, which is lower on screen. The two bottom
    // corners close the polygon.
    for (int x = 0; x <= W; x += 4)
        ridge.push_back({static_cast<float>(x), 146 + 10 * (fbm(x / 70.0f, 0.5f, {}, 4, 0.5f, 1003) - 0.5f) * 2});
    ridge.push_back({W, H});
    paintPolygon(canvas, ridge, hexColour(0x3A160A));
    return canvas;
}

Canvas makeNoisyBackdrop()
{
    const Ramp ramp{{{0.0f, hexColour(0x06060C)},
                     {0.4f, hexColour(0x1E1438)},
                     {0.7f, hexColour(0x4A2A6A)},
                     {1.0f, hexColour(0xE0A0FF)}}};
    Canvas canvas(W, H);
    Random random(1101);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(x / 50.0f, y / 50.0f, {}, 6, 0.6f, 1103);
            // The bands repeat about every 18 rows (2π / 0.35); adding the noise to the phase
            // bends them along the cloud shapes.
            float bands = 0.5f + 0.5f * portable::sinf(y * 0.35f + n * 12.0f);
            // The weights add up to 1, so inputs between 0 and 1 stay on the ramp: n = 0.5 with
            // bands = 1 and no grain gives 0.55, between the second and third colours. The grain
            // takes one draw per pixel in row order.
            float v = n * 0.7f + bands * 0.2f + random.uniform() * 0.1f;
            canvas.at(x, y) = ramp.at(clamp01(v));
        }
    return canvas;
}

Canvas makeDuskSea()
{
    const int horizon = 112;
    Canvas canvas(W, H);
    verticalGradient(canvas, 0, horizon,
                     Ramp{{{0.0f, hexColour(0x0A0C2A)},
                           {0.45f, hexColour(0x2E2A66)},
                           {0.78f, hexColour(0x9A4A78)},
                           {0.93f, hexColour(0xF0885A)},
                           {1.0f, hexColour(0xFFD090)}}});
    verticalGradient(canvas, horizon + 1, H - 1,
                     Ramp{{{0.0f, hexColour(0x4A3050)}, {0.3f, hexColour(0x1C1A40)}, {1.0f, hexColour(0x05081A)}}});
    // Layered clouds lit from below.
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < W; ++x) {
            float c = fbm(x / 80.0f, y / 14.0f, {}, 5, 0.55f, 1201);
            // Runs from 0 at the top to nearly 1 at the horizon and turns the cloud colour from
            // dark violet to warm red. Even the densest cloud keeps 40% of the sky behind it.
            float lit = y / static_cast<float>(horizon);
            Rgba& p = canvas.at(x, y);
            p = mix(p, mix(hexColour(0x1A1030), hexColour(0xC05A60), lit), smoothstep(0.55f, 0.75f, c) * 0.6f);
        }
    // Stars in the upper sky.
    Random random(1203);
    // Stars keep to the upper 56 rows and fade with height: at row 28 a star has half its drawn
    // brightness. The order of the draws is part of the picture, since an extra one would shift
    // those after it.
    for (int i = 0; i < 60; ++i) {
        int x = random.below(W), y = random.below(horizon / 2);
        addLight(canvas.at(x, y), hexColour(0xFFFFFF), random.range(0.2f, 0.7f) * (1.0f - y / (horizon * 0.5f)));
    }
    // The sun just below the horizon and its broken reflection on the waves.
    addGlow(canvas, 160, horizon, 120, hexColour(0xFF9A50), 0.6f, 2.5f);
    for (int y = horizon + 1; y < H; ++y) {
        // Goes from 1/88 just below the horizon to almost 1 at the bottom row; it stands in for
        // nearness to the viewer in the lines below.
        float depth = (y - horizon) / static_cast<float>(H - horizon);
        for (int x = 0; x < W; ++x) {
            // The noise cells grow from about 20 by 2 pixels at the horizon to about 60 by 8 at
            // the bottom, so nearer waves look larger.
            float wave = fbm(x / (20.0f + depth * 40), y / (2.0f + depth * 6), {}, 3, 0.5f, 1205);
            // A bell curve around column 160, the sun's column, that widens from about 20 pixels
            // to about 110. The base is negative left of the sun, which powf accepts only because
            // the exponent is a whole number.
            float path = portable::expf(-portable::powf((x - 160) / (20.0f + depth * 90.0f), 2.0f));
            float glint = smoothstep(0.6f, 0.75f, wave) * path;
            addLight(canvas.at(x, y), hexColour(0xFFB070), glint * (1.0f - depth * 0.6f));
            // A faint sheen on the wave crests across the full width, independent of the sun's
            // path.
            addLight(canvas.at(x, y), hexColour(0x6060A0), smoothstep(0.65f, 0.8f, wave) * 0.12f);
        }
    }
    for (int x = 0; x < W; ++x)
        addLight(canvas.at(x, horizon), hexColour(0xFFD0A0), 0.5f);
    return canvas;
}

// The order of the layers matters: slices are shifted first, so the bars and blocks stay whole,
// and the scan lines come last and darken every second row of all of them to 80%.
Canvas makeBlueGlitch()
{
    const Ramp blues{{{0.0f, hexColour(0x02040E)},
                      {0.4f, hexColour(0x0A2A7A)},
                      {0.75f, hexColour(0x2A7AFF)},
                      {1.0f, hexColour(0xC8F0FF)}}};
    Canvas base(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(x / 64.0f, y / 48.0f, {}, 6, 0.6f, 1301);
            float fine = valueNoise(x / 2.0f, y / 2.0f, {}, 1303);
            base.at(x, y) = blues.at(clamp01(n * 0.85f + fine * 0.15f));
        }
    // Slices of the picture shifted sideways, as a broken signal would.
    Canvas canvas = base;
    Random random(1305);
    int y = 0;
    while (y < H) {
        // At least two rows per slice, so the loop always advances. The last slice may reach past
        // the frame, which the std::min below cuts off.
        int rows = 2 + random.below(18);
        // About one slice in three moves, by up to 40 pixels either way. The pixels are read from
        // the untouched base, since a row shifted in place would read pixels it had already
        // replaced. Columns wrap round: x = 5 with a shift of -20 gives -15, and adding W before
        // the second remainder makes it 305.
        int shift = random.below(3) == 0 ? random.below(81) - 40 : 0;
        for (int r = y; r < std::min(H, y + rows); ++r)
            for (int x = 0; x < W; ++x)
                canvas.at(x, r) = base.at(((x + shift) % W + W) % W, r);
        y += rows;
    }
    // Solid bars, bright cyan slivers and dropped-out blocks.
    for (int i = 0; i < 14; ++i) {
        // Position and size are drawn independently, so a bar can extend past the right edge: x0 =
        // 300 with w = 100 ends at 400.
        float x0 = random.range(0, W), y0 = random.range(0, H);
        float w = random.range(20, 160), h = random.range(1, 6);
        Rgba colour = random.below(3) == 0 ? hexColour(0x8CF8FF, 0.8f) : hexColour(0x0A1440, 0.85f);
        paintRect(canvas, x0, y0, x0 + w, y0 + h, colour);
    }
    for (int i = 0; i < 8; ++i) {
        float x0 = random.range(0, W), y0 = random.range(0, H);
        paintRect(canvas, x0, y0, x0 + random.range(8, 40), y0 + random.range(8, 30), hexColour(0x1A50E0, 0.5f));
    }
    // Scan lines.
    for (int r = 0; r < H; r += 2)
        for (int x = 0; x < W; ++x)
            canvas.at(x, r) = scaled(canvas.at(x, r), 0.8f);
    return canvas;
}

}  // namespace assets
