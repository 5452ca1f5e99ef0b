// Small added-light sprites on black (black adds nothing): the scrolling line bars, the soft
// lights, a hexagon outline, a vertical beam, and a small emblem with alpha.
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

Canvas makeLineBar(uint32_t colour, int height, uint32_t seed)
{
    // A bar scrolls with wrap-around across its own width, so its pattern repeats every 320
    // columns: bright dashes and travelling packets along a dimmer continuous line.
    const int width = FRAME_WIDTH;
    Rgba tint = hexColour(colour);
    Canvas canvas(width, height, Rgba{0, 0, 0, 1});
    float centre = (height - 1) * 0.5f;
    for (int x = 0; x < width; ++x) {
        float fx = x / static_cast<float>(width);
        float dashes = smoothstep(0.42f, 0.58f, valueNoise(fx * 20, 0.5f, {20, 0}, seed));
        float packets = portable::powf(valueNoise(fx * 6, 3.5f, {6, 0}, seed + 1), 3.0f);
        float along = 0.3f + 0.5f * dashes + 0.6f * packets;
        for (int y = 0; y < height; ++y) {
            float d = std::fabs(y - centre) / (height * 0.5f);
            float core = portable::expf(-d * d * 14.0f);
            float halo = portable::expf(-d * d * 2.5f) * 0.45f;
            Rgba& p = canvas.at(x, y);
            addLight(p, tint, (halo + core * 0.6f) * along);
            addLight(p, hexColour(0xFFFFFF), core * along * 0.55f);
        }
    }
    return canvas;
}

Canvas makeSoftLight(int size, float sharpness)
{
    // White at the centre, blue towards the rim, black at the rim itself.
    Canvas canvas(size, size, Rgba{0, 0, 0, 1});
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float d = std::sqrt(dx * dx + dy * dy) / c;
            if (d >= 1.0f)
                continue;
            float fall = portable::powf(1.0f - d, sharpness);
            Rgba colour = mix(hexColour(0x5A8CFF), hexColour(0xFFFFFF), portable::powf(1.0f - d, 1.5f));
            addLight(canvas.at(x, y), colour, fall);
        }
    return canvas;
}

Canvas makeHexagonGlow()
{
    const int size = 64;
    Canvas canvas(size, size, Rgba{0, 0, 0, 1});
    std::vector<Point> corners = regularPolygon(32, 32, 24, 6, 0.5236f);
    Mask line(size, size);
    for (size_t i = 0; i < corners.size(); ++i)
        maskCapsule(line, corners[i], corners[(i + 1) % corners.size()], 0.8f);
    Mask glow = line;
    blurMask(glow, 3);
    addMaskLight(canvas, glow, 0, 0, hexColour(0x30C8FF), 2.2f);
    addMaskLight(canvas, line, 0, 0, hexColour(0xE0FAFF), 1.0f);
    return canvas;
}

Canvas makeBeam()
{
    // A vertical shaft of light: bright core, soft sides, fading towards the bottom.
    const int width = 48, height = 200;
    Canvas canvas(width, height, Rgba{0, 0, 0, 1});
    for (int y = 0; y < height; ++y) {
        float fy = y / static_cast<float>(height);
        float flicker = 0.8f + 0.2f * fbm(0.5f, fy * 12, {}, 3, 0.5f, 901);
        for (int x = 0; x < width; ++x) {
            float d = std::fabs(x + 0.5f - width * 0.5f) / (width * 0.5f);
            float beam = portable::expf(-d * d * 9.0f) * 0.7f + portable::expf(-d * d * 90.0f) * 0.5f;
            float fade = portable::powf(1.0f - fy, 0.7f);
            addLight(canvas.at(x, y), hexColour(0x9AD8FF), beam * fade * flicker);
        }
    }
    return canvas;
}

Canvas makeEmblem()
{
    // A compact badge: a ring, a chevron and three bars, on a transparent background.
    const int size = 64;
    Canvas canvas(size, size, Rgba{0, 0, 0, 0});
    Mask shape(size, size);
    for (int i = 0; i < 48; ++i) {
        float a0 = 6.2831853f * i / 48, a1 = 6.2831853f * (i + 1) / 48;
        maskCapsule(shape, {32 + 27 * portable::cosf(a0), 32 + 27 * portable::sinf(a0)},
                    {32 + 27 * portable::cosf(a1), 32 + 27 * portable::sinf(a1)}, 2.0f);
    }
    maskPolygon(shape, {{18, 38}, {32, 18}, {46, 38}, {40, 38}, {32, 27}, {24, 38}});
    for (int i = 0; i < 3; ++i)
        maskPolygon(shape, {{22.0f + i * 8, 42}, {27.0f + i * 8, 42}, {27.0f + i * 8, 48}, {22.0f + i * 8, 48}});
    Mask glow = padMask(shape, 0);
    blurMask(glow, 3);
    paintMask(canvas, glow, 0, 0, hexColour(0xFF6A20, 0.6f));
    paintMask(canvas, shape, 0, 0, hexColour(0xFFD8A0));
    return canvas;
}

}  // namespace assets
