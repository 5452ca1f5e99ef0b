// Metal textures: the dark orange floor plates of the cube scene and the tower facade. Both
// are 256×256 tiles that the distortion grid repeats, so every feature wraps at the edges.
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

namespace {

constexpr int SIZE = 256;

// Fine random scratches, bright where the paint has worn through.
Mask scratchMask(uint32_t seed, int count)
{
    Mask mask(SIZE, SIZE);
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        Point a{random.range(0, SIZE), random.range(0, SIZE)};
        float angle = random.range(-0.5f, 0.5f) + (random.below(2) ? 0.0f : 1.5708f);
        float length = random.range(6, 40);
        Point b{a.x + portable::cosf(angle) * length, a.y + portable::sinf(angle) * length};
        maskCapsuleTiled(mask, a, b, random.range(0.15f, 0.45f));
    }
    return mask;
}

}  // namespace

Canvas makeDarkOrangeMetal()
{
    const Ramp metal{{{0.0f, hexColour(0x120603)},
                      {0.3f, hexColour(0x3A1606)},
                      {0.55f, hexColour(0x7A3209)},
                      {0.8f, hexColour(0xB85A16)},
                      {1.0f, hexColour(0xF0A458)}}};
    const int plate = 64;
    Mask scratches = scratchMask(41, 70);
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / static_cast<float>(SIZE), fy = y / static_cast<float>(SIZE);
            int lx = x % plate, ly = y % plate;
            float tone = cellValue(x / plate, y / plate, 7) - 0.5f;
            float grime = fbm(fx * 8, fy * 8, {8, 8}, 5, 0.55f, 11) - 0.5f;
            float brushed = fbm(fx * 4, fy * 96, {4, 96}, 2, 0.5f, 13) - 0.5f;
            float rust = smoothstep(0.58f, 0.75f, fbm(fx * 4, fy * 4, {4, 4}, 5, 0.6f, 17));
            float v = 0.56f + tone * 0.16f + grime * 0.35f + brushed * 0.12f - rust * 0.22f;
            // Bevelled plate edges: lit from the top left, dark seams between plates.
            if (lx < 3 || ly < 3)
                v += 0.16f;
            if (lx > plate - 4 || ly > plate - 4)
                v -= 0.2f;
            if (lx == 0 || ly == 0)
                v = 0.05f;
            // Rivets near each corner, shaded as small domes.
            for (int corner = 0; corner < 4; ++corner) {
                float rx = (corner & 1) ? plate - 7.5f : 7.5f, ry = (corner & 2) ? plate - 7.5f : 7.5f;
                float dx = lx + 0.5f - rx, dy = ly + 0.5f - ry;
                float d = std::sqrt(dx * dx + dy * dy);
                if (d < 3.2f) {
                    float light = -(dx + dy) / 4.5f;
                    v = 0.55f + light * 0.35f + (1.0f - d / 3.2f) * 0.15f;
                } else if (d < 4.2f) {
                    v -= 0.12f;  // the rivet's shadow ring
                }
            }
            v += scratches.at(x, y) * 0.3f;
            Rgba c = metal.at(clamp01(v));
            c = mix(c, hexColour(0x5A1A08), rust * 0.5f);
            canvas.at(x, y) = c;
        }
    }
    return canvas;
}

Canvas makeTowerFacade()
{
    const Ramp concrete{{{0.0f, hexColour(0x0E1016)}, {0.5f, hexColour(0x2A2E3A)}, {1.0f, hexColour(0x565C6C)}}};
    const int bay = 32;  // one window bay; 8 × 8 bays per tile
    Canvas canvas(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float fx = x / static_cast<float>(SIZE), fy = y / static_cast<float>(SIZE);
            float stain = fbm(fx * 4, fy * 16, {4, 16}, 4, 0.5f, 23);  // streaks run down the facade
            float grain = fbm(fx * 32, fy * 32, {32, 32}, 2, 0.5f, 29);
            Rgba c = concrete.at(clamp01(0.25f + stain * 0.5f + grain * 0.2f));
            int bx = x / bay, by = y / bay, lx = x % bay, ly = y % bay;
            // Girders: a vertical column every second bay and a floor slab on every bay.
            bool column = (bx % 2 == 0) && lx < 5;
            bool slab = ly < 4;
            bool window = lx >= 8 && lx < bay - 3 && ly >= 8 && ly < bay - 3;
            if (column || slab) {
                float edge = (lx == 0 || ly == 0) ? 0.25f : ((lx == 4 && column) || (ly == 3 && slab) ? -0.15f : 0.0f);
                c = mix(hexColour(0x3C4250), hexColour(0x8890A4), clamp01(0.35f + edge + grain * 0.2f));
            } else if (window) {
                uint32_t h = hashCell(bx, by, 31);
                float inner =
                    smoothstep(0.0f, 3.0f,
                               std::fmin(std::fmin(lx - 8.0f, bay - 4.0f - lx), std::fmin(ly - 8.0f, bay - 4.0f - ly)));
                Rgba glass = mix(hexColour(0x05070C), hexColour(0x101828), fy);
                if (h % 100 < 38) {
                    // A lit room: warm or cold light, brighter towards the middle of the pane.
                    Rgba light = (h >> 8) % 3 == 0 ? hexColour(0x9FE4FF) : hexColour(0xFFC870);
                    float level = 0.55f + 0.45f * ((h >> 12) % 100) / 100.0f;
                    glass = mix(scaled(light, 0.5f * level), scaled(light, level), inner);
                    // Blinds: darker bars across some lit windows.
                    if ((h >> 20) % 4 == 0 && ly % 4 == 0)
                        glass = scaled(glass, 0.55f);
                }
                // Window mullion down the middle.
                if (lx == 8 + (bay - 11) / 2)
                    glass = hexColour(0x1A1E28);
                c = glass;
            } else if (lx >= 7 && lx < bay - 2 && ly >= 7 && ly < bay - 2) {
                c = hexColour(0x0A0C10);  // frame recess
            }
            canvas.at(x, y) = c;
        }
    }
    return canvas;
}

}  // namespace assets
