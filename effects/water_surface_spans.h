// The water passes pixel by pixel over one row's columns x .. end − 1: the scalar table's whole
// rows and the vector tables' columns left over after their groups of four. Heights are bytes,
// the damping is one float multiply truncated, the light saturates per channel.
#pragma once
#include <algorithm>
#include <cstdint>

namespace water {

inline int height(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}

inline int clampByte(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// The damping by 0.99, truncated; n is 0 .. 255.
inline int damped(int n)
{
    return static_cast<int>(static_cast<float>(n) * 0.99f);
}

// newest ← neighbours' mean height × 2 − older height, damped; never below 0.
inline void stepWavesSpan(const uint32_t* c, uint32_t* o, int w, int x, int end)
{
    for (; x < end; ++x) {
        const int n = (height(c[x - 1]) + height(c[x + 1]) + height(c[x + w]) + height(c[x - w])) / 2 - height(o[x]);
        o[x] = static_cast<uint32_t>(damped(clampByte(n)));
    }
}

// Slopes are at most 255 and the shade is held to ±256 by the caller, so dx × shade cannot
// overflow.
inline void renderSpan(const uint32_t* c, const uint32_t* texture, int lastTexel, uint32_t* d, int w, int y, int x,
                       int end, int shade)
{
    for (; x < end; ++x) {
        // A negative slope displaces nothing; the limits are those of the 320 × 200 picture.
        const int dx = std::clamp(height(c[x - 1]) - height(c[x + 1]), 0, 319);
        const int dy = std::clamp(height(c[x - w]) - height(c[x + w]), 0, 199);
        // Past the right edge the sample runs on into the next row, as the linear index
        // gives; past the texture's last pixel it stays on that pixel.
        const int sample = std::min((x + dx) + (y + dy) * w, lastTexel);
        const uint32_t s = texture[sample];
        const int light = dx * shade;
        const int red = clampByte(static_cast<int>((s >> 16) & 0xFF) + light);
        const int green = clampByte(static_cast<int>((s >> 8) & 0xFF) + light);
        const int blue = clampByte(static_cast<int>(s & 0xFF) + light);
        d[x] = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
    }
}

}  // namespace water
