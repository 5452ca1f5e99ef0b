// Blue-grey marble with pale veins: the texture of the planes in the flight scene, a 256×256
// tile. The veins follow sine waves with a whole number of periods across the tile, bent by
// tileable turbulence, so the tile meets itself at every edge.
#include "core/portable_math.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

Canvas makeBlueMarble()
{
    const int size = 256;
    const float twoPi = 6.2831853f;
    const Ramp stone{{{0.0f, hexColour(0x1C2433)},
                      {0.4f, hexColour(0x3D4A60)},
                      {0.75f, hexColour(0x68778F)},
                      {1.0f, hexColour(0x8C9AB0)}}};
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float fx = x / static_cast<float>(size), fy = y / static_cast<float>(size);
            float turbulence = fbm(fx * 4, fy * 4, {4, 4}, 6, 0.55f, 101);
            float clouds = fbm(fx * 3, fy * 3, {3, 3}, 5, 0.5f, 103);
            // Two families of veins at different angles; thin where the sine crosses zero.
            float wave1 = portable::sinf(twoPi * (2 * fx + 1 * fy) + turbulence * 9.0f);
            float wave2 = portable::sinf(twoPi * (1 * fx - 3 * fy) + turbulence * 7.0f + 1.3f);
            float vein1 = portable::powf(1.0f - std::fabs(wave1), 10.0f);
            float vein2 = portable::powf(1.0f - std::fabs(wave2), 18.0f) * 0.6f;
            float hairline =
                portable::powf(1.0f - std::fabs(portable::sinf(twoPi * (5 * fx + 4 * fy) + turbulence * 14.0f)),
                               40.0f) *
                0.4f;
            Rgba c = stone.at(clamp01(clouds * 0.9f + 0.05f));
            float veins = clamp01(vein1 + vein2 + hairline);
            c = mix(c, hexColour(0xDCE4EE), veins * 0.85f);
            canvas.at(x, y) = c;
        }
    }
    return canvas;
}

}  // namespace assets
