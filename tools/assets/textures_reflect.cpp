// Reflection maps for environment-mapped objects (the chrome spheres and the cylinder).
//
// The environment mapper turns a camera-space normal n into the texel
// (159 + 128·n.x, 99 + 128·n.y), rows wrapped to 0..255, for a 320×200 target; +y is up on
// screen. So row 99 is the horizon, the rows below it hold the sky up to the zenith at row
// 227, the rows above it the ground, and rows 228..255 the ground straight below. The pictures
// are drawn from that mapping (they look upside down as files, and right on the objects).
#include "core/portable_math.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <cmath>

namespace assets {

namespace {

constexpr int SIZE = 256;

struct Normal {
    float x, y;
};

Normal normalForTexel(int u, int v)
{
    float ny = v <= 227 ? (v - 99) / 128.0f : (v - 355) / 128.0f;
    return {(u - 159) / 128.0f, ny};
}

}  // namespace

Canvas makeReflectionMap()
{
    const Ramp sky{{{0.0f, hexColour(0xFFE2B0)},
                    {0.12f, hexColour(0xF6A25A)},
                    {0.35f, hexColour(0x7C6FA8)},
                    {0.7f, hexColour(0x2C3C7A)},
                    {1.0f, hexColour(0x0A1430)}}};
    const Ramp ground{{{0.0f, hexColour(0x6A4A38)}, {0.25f, hexColour(0x2A1E1C)}, {1.0f, hexColour(0x050406)}}};
    Canvas canvas(SIZE, SIZE);
    for (int v = 0; v < SIZE; ++v) {
        for (int u = 0; u < SIZE; ++u) {
            Normal n = normalForTexel(u, v);
            Rgba c;
            if (n.y >= 0.0f) {
                float clouds = fbm(u / 40.0f, v / 14.0f, {}, 5, 0.5f, 211);
                c = sky.at(portable::powf(n.y, 0.8f));
                c = mix(c, hexColour(0xFFD8C0), smoothstep(0.55f, 0.8f, clouds) * 0.35f * (1.0f - n.y));
            } else {
                float rocks = fbm(u / 20.0f, v / 6.0f, {}, 5, 0.55f, 223);
                c = ground.at(clamp01(-n.y * 1.6f + (rocks - 0.5f) * 0.3f));
            }
            canvas.at(u, v) = c;
        }
    }
    // The horizon line and a low sun, both bright enough to flash along the objects' edges.
    for (int u = 0; u < SIZE; ++u) {
        addLight(canvas.at(u, 99), hexColour(0xFFF0D0), 0.6f);
        addLight(canvas.at(u, 100), hexColour(0xFFF0D0), 0.3f);
    }
    addGlow(canvas, 200.0f, 128.0f, 60.0f, hexColour(0xFFC080), 0.9f, 2.0f);
    addGlow(canvas, 200.0f, 128.0f, 12.0f, hexColour(0xFFFFF0), 1.0f, 0.6f);
    return canvas;
}

Canvas makeChromeCopper()
{
    const Ramp chrome{{{0.0f, hexColour(0xF4F8FF)},
                       {0.15f, hexColour(0xB8C6DA)},
                       {0.5f, hexColour(0x6A7C98)},
                       {1.0f, hexColour(0x1E2636)}}};
    const Ramp copper{{{0.0f, hexColour(0x2A0E06)},
                       {0.3f, hexColour(0x8A3E1A)},
                       {0.55f, hexColour(0xE08A4C)},
                       {0.7f, hexColour(0xFFD0A0)},
                       {1.0f, hexColour(0x3A160A)}}};
    Canvas canvas(SIZE, SIZE);
    for (int v = 0; v < SIZE; ++v) {
        for (int u = 0; u < SIZE; ++u) {
            Normal n = normalForTexel(u, v);
            float ripple = (fbm(u / 32.0f, v / 32.0f, {}, 4, 0.5f, 307) - 0.5f) * 0.12f;
            Rgba c;
            if (n.y >= 0.0f) {
                c = chrome.at(clamp01(n.y + ripple));
                // Studio light strips reflected as sharp bright bands.
                float band = std::fabs(portable::sinf((n.y + ripple) * 11.0f));
                c = mix(c, hexColour(0xFFFFFF), smoothstep(0.97f, 1.0f, band) * 0.8f);
            } else {
                c = copper.at(clamp01(-n.y * 1.3f + ripple));
            }
            // A dark rim where the surface turns away, which rounds the sphere off.
            float side = std::fabs(n.x);
            c = scaled(c, 1.0f - smoothstep(0.85f, 1.1f, side) * 0.5f);
            canvas.at(u, v) = c;
        }
    }
    // Horizon: a thin black line above a hot copper edge.
    for (int u = 0; u < SIZE; ++u) {
        canvas.at(u, 99) = hexColour(0x080808);
        addLight(canvas.at(u, 98), hexColour(0xFFB070), 0.8f);
    }
    return canvas;
}

}  // namespace assets
