// The dune landscape's two 256×256 maps: heights (grey, 20..200, read from the low byte) and
// colours lit by a low sun from the same height field, so light faces and shadows follow the
// relief. Both repeat in both directions, like the landscape's lookups.
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

namespace {

constexpr int SIZE = 256;

// Heights 0..1 before scaling. The landscape's camera sits on the ground and shows only what
// rises above it, looking along +x to +y; so the whole map is one giant dune rising slowly
// along (1, 1) and dropping at a slip face, which puts rising sand ahead of the camera wherever
// its path goes (its last stretch runs along the foot of the slope). Smaller ridges cross it
// five times with a gentle windward side and a steep lee, bent by noise and varying in size,
// with ripples on top. Whole wave counts and period-matched noise keep the field tileable.
Mask duneField()
{
    Mask field(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / static_cast<float>(SIZE), fy = y / static_cast<float>(SIZE);
            float warp = fbm(fx * 2, fy * 2, {2, 2}, 4, 0.5f, 701) - 0.5f;
            float slope = fx + fy + warp * 0.12f + 0.05f;
            slope -= std::floor(slope);
            float giant = slope < 0.94f ? portable::powf(slope / 0.94f, 1.3f) : smoothstep(1.0f, 0.94f, slope);
            float phase = fx * 5.0f + fy * 1.0f + warp * 1.6f;
            float t = phase - std::floor(phase);
            float profile = t < 0.72f ? portable::powf(t / 0.72f, 1.6f) : portable::powf((1.0f - t) / 0.28f, 0.9f);
            float size = 0.45f + 0.55f * fbm(fx * 3, fy * 3, {3, 3}, 3, 0.5f, 703);
            float ripples = portable::sinf(6.2831853f * (fx * 3 + fy * 23) + warp * 8.0f) * 0.012f;
            field.at(x, y) = clamp01(0.03f + giant * 0.62f + profile * size * 0.3f + ripples);
        }
    }
    // Soften the crests a touch; the landscape samples between texels.
    Canvas soft(SIZE, SIZE);
    for (size_t i = 0; i < field.values.size(); ++i)
        soft.pixels[i] = Rgba{field.values[i], field.values[i], field.values[i], 1.0f};
    blurCanvas(soft, 1, true);
    for (size_t i = 0; i < field.values.size(); ++i)
        field.values[i] = soft.pixels[i].r;
    return field;
}

int heightByte(float h)
{
    return 20 + static_cast<int>(std::lround(h * 180.0f));
}

}  // namespace

Canvas makeDuneHeights()
{
    Mask field = duneField();
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            float grey = heightByte(field.at(x, y)) / 255.0f;
            canvas.at(x, y) = Rgba{grey, grey, grey, 1.0f};
        }
    return canvas;
}

Canvas makeDuneColours()
{
    const Ramp sand{{{0.0f, hexColour(0x4A1604)},
                     {0.3f, hexColour(0x8E3A0C)},
                     {0.55f, hexColour(0xC8741E)},
                     {0.8f, hexColour(0xE8B050)},
                     {1.0f, hexColour(0xFFE2A0)}}};
    Mask field = duneField();
    // A low sun from the right of the view, about 33 degrees up: the slopes that face the
    // camera are lit across, so ridges show as light and shadow bands.
    const float lx = 0.3f, ly = 0.77f, lz = 0.56f;
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            auto h = [&](int dx, int dy) {
                return heightByte(field.at((x + dx + SIZE) % SIZE, (y + dy + SIZE) % SIZE)) * 0.5f;
            };
            float nx = h(-1, 0) - h(1, 0), ny = h(0, -1) - h(0, 1), nz = 2.0f;
            float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            float light = (nx * lx + ny * ly + nz * lz) / length;
            float fx = x / static_cast<float>(SIZE), fy = y / static_cast<float>(SIZE);
            float grain = fbm(fx * 64, fy * 64, {64, 64}, 2, 0.5f, 707) - 0.5f;
            float height = field.at(x, y);
            float v = 0.3f + clamp01(light) * 0.68f + height * 0.1f + grain * 0.08f;
            canvas.at(x, y) = sand.at(clamp01(v));
        }
    }
    return canvas;
}

}  // namespace assets
