// The wide panorama behind the octopus, 1344×200: an underwater reef with light shafts, kelp,
// fish and bubbles. The scene scrolls a 320-wide window across it and jumps back by 1024
// columns, so the picture is painted as a 1024-wide loop (every shape near the seam is also
// painted one loop away) and its first 320 columns are repeated after column 1024.
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

namespace {

constexpr int LOOP = 1024, WIDTH = LOOP + FRAME_WIDTH, H = FRAME_HEIGHT;

// The same shape at its place and one loop to either side, so it crosses the seam intact.
template <typename PaintAt> void paintLooped(PaintAt paintAt)
{
    for (int shift = -LOOP; shift <= LOOP; shift += LOOP)
        paintAt(static_cast<float>(shift));
}

float loopNoise(float x, float cells, uint32_t seed, int octaves)
{
    int period = static_cast<int>(cells);
    return fbm(x / LOOP * cells, 0.5f, {period, 0}, octaves, 0.5f, seed);
}

void paintRidge(Canvas& canvas, float baseY, float amplitude, float cells, uint32_t seed, const Rgba& colour)
{
    std::vector<Point> outline{{0, static_cast<float>(H)}};
    for (int x = 0; x <= LOOP; x += 2)
        outline.push_back(
            {static_cast<float>(x), baseY - amplitude * loopNoise(static_cast<float>(x), cells, seed, 5)});
    outline.push_back({static_cast<float>(LOOP), static_cast<float>(H)});
    paintPolygon(canvas, outline, colour);
}

}  // namespace

Canvas makeReefPanorama()
{
    Canvas loop(LOOP, H);
    verticalGradient(loop, 0, H - 1,
                     Ramp{{{0.0f, hexColour(0x2A9CC0)},
                           {0.25f, hexColour(0x10608C)},
                           {0.65f, hexColour(0x082E58)},
                           {1.0f, hexColour(0x030E22)}}});
    // Light shafts slanting down from the surface; their pattern repeats with the loop.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < LOOP; ++x) {
            float s = x + y * 0.35f;
            float shafts = portable::powf(loopNoise(s, 24, 1801, 2), 3.0f);
            float fade = portable::powf(1.0f - y / static_cast<float>(H), 1.5f);
            addLight(loop.at(x, y), hexColour(0x9AF0FF), shafts * fade * 0.5f);
        }
    // Far and middle reef silhouettes.
    paintRidge(loop, 175, 60, 8, 1803, hexColour(0x0A3A5C, 0.8f));
    paintRidge(loop, 192, 48, 12, 1805, hexColour(0x06243E));

    Random random(1807);
    // A school of small fish in the middle distance.
    for (int i = 0; i < 70; ++i) {
        float x = 300 + random.range(-120, 120) + (i % 3) * 200, y = 70 + random.range(-25, 25) + (i % 3) * 10;
        float size = random.range(2.5f, 4.0f);
        paintLooped([&](float shift) {
            Canvas& c = loop;
            std::vector<Point> fish{{x + shift - size * 1.6f, y},
                                    {x + shift, y - size * 0.6f},
                                    {x + shift + size * 1.2f, y},
                                    {x + shift, y + size * 0.6f}};
            paintPolygon(c, fish, hexColour(0x1A4A6E, 0.9f));
            paintPolygon(c,
                         {{x + shift + size, y},
                          {x + shift + size * 2, y - size * 0.7f},
                          {x + shift + size * 2, y + size * 0.7f}},
                         hexColour(0x1A4A6E, 0.9f));
        });
    }
    // Kelp: swaying strands rising from the reef, lighter at the tips.
    for (int i = 0; i < 26; ++i) {
        float x = random.range(0, LOOP), height = random.range(60, 150), sway = random.range(6, 18);
        float phase = random.range(0, 6.283f);
        Rgba colour = mix(hexColour(0x0C4A30), hexColour(0x2E8A4A), random.uniform());
        paintLooped([&](float shift) {
            Point previous{x + shift, static_cast<float>(H + 4)};
            for (int k = 1; k <= 20; ++k) {
                float t = k / 20.0f;
                Point p{x + shift + portable::sinf(phase + t * 3.0f) * sway * t, H + 4 - height * t};
                paintCapsule(loop, previous, p, 2.6f * (1.0f - t * 0.6f), mix(colour, hexColour(0x6AC070), t * 0.5f));
                previous = p;
            }
        });
    }
    // Near rocks in front of the kelp roots, with coral fans.
    paintRidge(loop, 204, 22, 16, 1809, hexColour(0x020A16));
    for (int i = 0; i < 14; ++i) {
        float x = random.range(0, LOOP), y = 196 - random.range(0, 10);
        Rgba coral = random.below(2) ? hexColour(0xE0508A) : hexColour(0xF09040);
        paintLooped([&](float shift) {
            for (int b = 0; b < 7; ++b) {
                float a = -2.6f + b * 0.35f;
                Point tip{x + shift + portable::cosf(a) * 16, y + portable::sinf(a) * 16};
                paintCapsule(loop, {x + shift, y}, tip, 1.1f, scaled(coral, 0.8f));
                paintDisc(loop, tip.x, tip.y, 1.6f, coral);
            }
        });
    }
    // Bubbles drifting up.
    for (int i = 0; i < 60; ++i) {
        float x = random.range(0, LOOP), y = random.range(10, 190), r = random.range(0.8f, 2.6f);
        paintLooped([&](float shift) {
            paintRing(loop, x + shift, y, r, 0.45f, hexColour(0xC8F8FF, 0.7f));
            paintDisc(loop, x + shift - r * 0.3f, y - r * 0.3f, r * 0.3f, hexColour(0xFFFFFF, 0.8f));
        });
    }
    // The first 320 columns again after the loop: the window's last positions read them.
    Canvas canvas(WIDTH, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < WIDTH; ++x)
            canvas.at(x, y) = loop.at(x % LOOP, y);
    return canvas;
}

}  // namespace assets
