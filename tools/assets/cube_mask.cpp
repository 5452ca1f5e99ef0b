// The cube scene's frame, 320×200 with alpha, blended over the floor: opaque dark borders
// with scan lines and small markings, a thin bright trim around a rounded window, a faint
// inner glow, and full transparency in the middle where the cubes and the floor show.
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

// Signed distance to a rounded rectangle (negative inside).
float roundedRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius)
{
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

Canvas makeCubeMask()
{
    const float x0 = 12, y0 = 20, x1 = 308, y1 = 180, radius = 12;
    Canvas canvas(W, H, Rgba{0, 0, 0, 0});
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            float d = roundedRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            Rgba& p = canvas.at(x, y);
            if (d > -0.5f) {
                // Border: dark blue-grey metal, darker every other row, lighter towards the trim.
                float n = fbm(x / 24.0f, y / 24.0f, {}, 4, 0.5f, 1401);
                float v = 0.08f + n * 0.08f + portable::expf(-d / 6.0f) * 0.08f;
                if (y % 2 == 1)
                    v *= 0.6f;
                Rgba metal = mix(hexColour(0x000000), hexColour(0x6A78A0), v * 2.2f);
                metal.a = clamp01(d + 0.5f);
                p = metal;
            }
            // Inner glow: a faint cyan haze just inside the window, fading towards the middle.
            if (d < 0.0f)
                blendOver(p, hexColour(0x40E0FF), 0.28f * portable::expf(d / 4.0f));
            // The trim: a bright line on the window's edge and a dim one 4 pixels further out.
            float trim = portable::expf(-(d - 0.5f) * (d - 0.5f) * 1.5f);
            float outer = portable::expf(-(d - 5.0f) * (d - 5.0f) * 2.0f) * 0.45f;
            if (trim > 0.01f)
                blendOver(p, hexColour(0xB8F6FF), trim);
            if (outer > 0.01f)
                blendOver(p, hexColour(0xFF8A3A), outer);
        }
    }
    // Markings on the border: ticks along the top and bottom, small status lamps.
    for (int x = 28; x < W - 28; x += 8) {
        float h = (x % 40 == 28) ? 5.0f : 2.5f;
        paintRect(canvas, x, 6, x + 1, 6 + h, hexColour(0x8AA0C8, 0.9f));
        paintRect(canvas, x, H - 6 - h, x + 1, H - 6, hexColour(0x8AA0C8, 0.9f));
    }
    const uint32_t lamps[] = {0xFF5A30, 0xFFC040, 0x40FF90};
    for (int i = 0; i < 3; ++i) {
        paintDisc(canvas, 24 + i * 9, H - 10, 2.2f, hexColour(lamps[i]));
        addGlow(canvas, 24 + i * 9, H - 10, 6, hexColour(lamps[i]), 0.5f, 2.0f);
    }
    paintRect(canvas, W - 74, 8, W - 24, 12, hexColour(0x30C8FF, 0.9f));
    paintRect(canvas, W - 74, 8, W - 52, 12, hexColour(0xD8FAFF));
    return canvas;
}

}  // namespace assets
