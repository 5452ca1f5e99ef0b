// Film grain, 320×800: the scenes copy a 320×200 window from a random row below 600 every
// frame and add or subtract it at full level, so most of it is dark (0..24 per channel): a
// fine grain, a few brighter specks of dust, a hair or two and thin vertical scratches that
// run for a few hundred rows.
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <algorithm>
#include <cmath>

namespace assets {

Canvas makeFilmGrain()
{
    const int width = FRAME_WIDTH, height = 800;
    Canvas canvas(width, height, Rgba{0, 0, 0, 1});
    Random random(801);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float blotch = fbm(x / 40.0f, y / 40.0f, {}, 3, 0.5f, 803);
            float level = portable::powf(random.uniform(), 2.4f) * 18.0f + blotch * 5.0f;
            // A slight colour in the grain, as in a colour film stock.
            float r = level + random.range(-1.5f, 1.5f), g = level + random.range(-1.5f, 1.5f),
                  b = level + random.range(-1.0f, 2.0f);
            canvas.at(x, y) =
                Rgba{std::max(0.0f, r) / 255.0f, std::max(0.0f, g) / 255.0f, std::max(0.0f, b) / 255.0f, 1.0f};
        }
    }
    // Dust: small soft specks.
    Mask dust(width, height);
    for (int i = 0; i < 90; ++i)
        maskDisc(dust, random.range(0, width), random.range(0, height), random.range(0.5f, 1.6f));
    // Hairs: short curved strands.
    for (int i = 0; i < 5; ++i) {
        Point p{random.range(0, width), random.range(0, height)};
        float angle = random.range(0, 6.283f);
        for (int step = 0; step < 14; ++step) {
            angle += random.range(-0.5f, 0.5f);
            Point q{p.x + portable::cosf(angle) * 2.0f, p.y + portable::sinf(angle) * 2.0f};
            maskCapsule(dust, p, q, 0.35f);
            p = q;
        }
    }
    addMaskLight(canvas, dust, 0, 0, hexColour(0x6E6A64), 1.0f);
    // Scratches: long vertical lines that wander slowly and flicker along their length.
    for (int i = 0; i < 7; ++i) {
        float x0 = random.range(8, width - 8);
        int top = random.below(height - FRAME_HEIGHT);
        int length = 150 + random.below(450);
        float strength = random.range(0.18f, 0.36f);
        float wobble = random.range(0.5f, 2.5f);
        for (int y = top; y < std::min(height, top + length); ++y) {
            float x = x0 + portable::sinf(y / 90.0f + i) * wobble;
            float flicker = 0.5f + 0.5f * valueNoise(y / 6.0f, static_cast<float>(i), {}, 809);
            int column = static_cast<int>(x);
            float part = x - column;
            if (column >= 0 && column + 1 < width) {
                addLight(canvas.at(column, y), hexColour(0xC8C4BC), strength * flicker * (1.0f - part));
                addLight(canvas.at(column + 1, y), hexColour(0xC8C4BC), strength * flicker * part);
            }
        }
    }
    return canvas;
}

}  // namespace assets
