// Lens-flare elements, added to the picture (black adds nothing): a glow, a ring, a hexagon
// ghost, a horizontal streak and a wide halo.
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

namespace {

// Calls shade(d, dx, dy) → light amount for every pixel of a size × size sprite, d being
// the distance from the centre divided by the half size.
template <typename Shade> Canvas radialSprite(int size, const Rgba& colour, Shade shade)
{
    Canvas canvas(size, size, Rgba{0, 0, 0, 1});
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
            addLight(canvas.at(x, y), colour, shade(std::sqrt(dx * dx + dy * dy), dx, dy));
        }
    return canvas;
}

}  // namespace

Canvas makeFlare(int kind)
{
    switch (kind) {
    case 1:  // the glow at the light itself
        return radialSprite(64, hexColour(0xFFE8C0), [](float d, float, float) {
            return d < 1.0f ? portable::powf(1.0f - d, 2.5f) * 1.2f + portable::expf(-d * d * 60.0f) : 0.0f;
        });
    case 2:  // a thin ring with a chromatic edge
        return radialSprite(96, hexColour(0x80C0FF), [](float d, float, float) {
            float ring = portable::expf(-(d - 0.8f) * (d - 0.8f) * 700.0f) * 0.6f;
            float inner = d < 0.8f ? 0.05f * d : 0.0f;
            return ring + inner;
        });
    case 3: {  // a hexagon ghost of the aperture
        Canvas canvas(48, 48, Rgba{0, 0, 0, 1});
        std::vector<Point> hexagon = regularPolygon(24, 24, 20, 6, 0.0f);
        Canvas ghost(48, 48, Rgba{0, 0, 0, 0});
        paintPolygon(ghost, hexagon, hexColour(0x60FFB0, 0.35f));
        blurCanvas(ghost, 1, false);
        for (size_t i = 0; i < canvas.pixels.size(); ++i)
            addLight(canvas.pixels[i], ghost.pixels[i], ghost.pixels[i].a);
        return canvas;
    }
    case 4:  // a horizontal streak through a small hot core
        return radialSprite(96, hexColour(0xA0D0FF), [](float d, float dx, float dy) {
            float streak =
                portable::expf(-dy * dy * 900.0f) * portable::powf(std::fmax(0.0f, 1.0f - std::fabs(dx)), 1.5f);
            return streak * 1.3f + portable::expf(-d * d * 80.0f);
        });
    default:  // a wide, faint warm halo
        return radialSprite(80, hexColour(0xFF9060), [](float d, float, float) {
            return d < 1.0f ? portable::expf(-(d - 0.6f) * (d - 0.6f) * 25.0f) * 0.35f * (1.0f - d) : 0.0f;
        });
    }
}

}  // namespace assets
