/*
 * Unpacks hex constants into float colours, does the arithmetic on them, allocates row-major pixel
 * and coverage stores, and packs a finished Canvas into 32-bit words.
 */
#include "tools/assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Bits above the low 24 are ignored; alpha comes from `a` alone.
Rgba hexColour(uint32_t value, float a)
{
    return Rgba{((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, a};
}

Rgba mix(const Rgba& x, const Rgba& y, float t)
{
    return Rgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba scaled(const Rgba& c, float k)
{
    return Rgba{c.r * k, c.g * k, c.b * k, c.a};
}

Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill)
{}

Mask::Mask(int w, int h, float fill) : width(w), height(h), values(static_cast<size_t>(w) * h, fill)
{}

static uint32_t toByte(float v)
{
    // Rounds, then clamps before the unsigned cast, so over-bright values saturate: 1.2 becomes
    // 306, then 255.
    float scaledValue = std::round(v * 255.0f);
    return static_cast<uint32_t>(std::clamp(scaledValue, 0.0f, 255.0f));
}

std::vector<uint32_t> toPixels(const Canvas& canvas)
{
    std::vector<uint32_t> out(canvas.pixels.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Rgba& c = canvas.pixels[i];
        out[i] = (toByte(c.a) << 24) | (toByte(c.r) << 16) | (toByte(c.g) << 8) | toByte(c.b);
    }
    return out;
}

}  // namespace assets
