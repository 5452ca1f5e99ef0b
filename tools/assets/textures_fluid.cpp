// Flowing 256×256 textures: turquoise water with caustic light lines (the water scene), the
// violet and teal organic pattern (the swirl and the tunnel) and the metallic green bands of
// the twisting column. The first two repeat in both directions; the bands repeat downwards,
// because the column reads one row per scan line and wraps the row number.
#include "core/portable_math.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

namespace {
constexpr int SIZE = 256;
}

Canvas makeWaterCaustics()
{
    const Ramp water{{{0.0f, hexColour(0x02303C)},
                      {0.45f, hexColour(0x086E78)},
                      {0.8f, hexColour(0x1FA7A0)},
                      {1.0f, hexColour(0x5CD6C4)}}};
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / static_cast<float>(SIZE), fy = y / static_cast<float>(SIZE);
            // Bend the cells a little so the caustic net looks liquid rather than polygonal.
            float wx = fbm(fx * 4, fy * 4, {4, 4}, 3, 0.5f, 401) - 0.5f;
            float wy = fbm(fx * 4 + 7.3f, fy * 4, {4, 4}, 3, 0.5f, 403) - 0.5f;
            CellDistances big = cellular((fx + wx * 0.05f) * 6, (fy + wy * 0.05f) * 6, 6, 405);
            CellDistances small = cellular((fx - wy * 0.04f) * 10, (fy + wx * 0.04f) * 10, 10, 407);
            float line1 = portable::powf(clamp01(1.0f - (big.second - big.nearest) * 5.0f), 6.0f);
            float line2 = portable::powf(clamp01(1.0f - (small.second - small.nearest) * 6.0f), 8.0f) * 0.6f;
            float depth = fbm(fx * 3, fy * 3, {3, 3}, 4, 0.5f, 409);
            Rgba c = water.at(clamp01(depth * 0.8f + 0.1f));
            float light = clamp01(line1 + line2);
            c = mix(c, hexColour(0xD8FFF4), light * 0.8f);
            canvas.at(x, y) = c;
        }
    }
    return canvas;
}

Canvas makeVioletTeal()
{
    const Ramp ramp{{{0.0f, hexColour(0x12041E)},
                     {0.25f, hexColour(0x5A1480)},
                     {0.45f, hexColour(0xC040D0)},
                     {0.55f, hexColour(0x201048)},
                     {0.75f, hexColour(0x0FA8A8)},
                     {0.9f, hexColour(0x8CF4E0)},
                     {1.0f, hexColour(0x041820)}}};
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / static_cast<float>(SIZE) * 4, fy = y / static_cast<float>(SIZE) * 4;
            // Domain warping: noise sampled at a point pushed around by other noise. Every layer
            // repeats every 4 units, so the warped result repeats too.
            float qx = fbm(fx, fy, {4, 4}, 4, 0.5f, 501);
            float qy = fbm(fx + 5.2f, fy + 1.3f, {4, 4}, 4, 0.5f, 503);
            float rx = fbm(fx + 4 * qx + 1.7f, fy + 4 * qy + 9.2f, {4, 4}, 4, 0.5f, 505);
            float ry = fbm(fx + 4 * qx + 8.3f, fy + 4 * qy + 2.8f, {4, 4}, 4, 0.5f, 507);
            float f = fbm(fx + 4 * rx, fy + 4 * ry, {4, 4}, 5, 0.5f, 509);
            float t = clamp01((f - 0.25f) * 2.0f);
            Rgba c = ramp.at(t);
            c = mix(c, hexColour(0xFFE0FF), smoothstep(0.7f, 0.9f, qx * ry) * 0.3f);
            canvas.at(x, y) = c;
        }
    }
    return canvas;
}

Canvas makeGreenBands()
{
    const Ramp metal{{{0.0f, hexColour(0x021208)},
                      {0.35f, hexColour(0x0E4A24)},
                      {0.6f, hexColour(0x2E9A4E)},
                      {0.85f, hexColour(0x9CF0A8)},
                      {1.0f, hexColour(0xF0FFF0)}}};
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        float fy = y / static_cast<float>(SIZE);
        // Across rows: broad bands, fine grooves and a few bright seams.
        float band = fbm(0.5f, fy * 8, {0, 8}, 4, 0.55f, 601);
        float groove = 0.5f + 0.5f * portable::sinf(fy * 6.2831853f * 32.0f);
        bool seam = (hashCell(0, y / 4, 603) % 9 == 0) && (y % 4 == 0);
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / 255.0f;
            // Across the width: a brushed cylinder, a highlight a third of the way across.
            float shape = 0.35f + 0.65f * portable::powf(portable::sinf(3.1415927f * fx), 0.6f);
            float highlight = portable::expf(-(fx - 0.32f) * (fx - 0.32f) * 60.0f) * 0.35f;
            float streak = (fbm(fx * 64, fy * 4, {0, 4}, 2, 0.5f, 605) - 0.5f) * 0.1f;
            float v = (0.25f + band * 0.5f + groove * 0.1f) * shape + highlight + streak;
            if (seam)
                v += 0.35f;
            canvas.at(x, y) = metal.at(clamp01(v));
        }
    }
    return canvas;
}

}  // namespace assets
