// Plain per-channel statements of the compositing formulas, written channel by channel with
// 64-bit arithmetic, to check the packed two-channel code against.
#pragma once
#include <algorithm>
#include <cstdint>

namespace reference {

inline int64_t channel(uint32_t pixel, int c)
{
    return (pixel >> (8 * c)) & 0xFF;
}

inline int64_t clampTo(int64_t value, int64_t low, int64_t high)
{
    return std::min(std::max(value, low), high);
}

// floor((a·wa + b·wb) / 256) for red, green and blue; top byte 0.
inline uint32_t weighted(uint32_t a, int64_t wa, uint32_t b, int64_t wb)
{
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c)
        out |= uint32_t((channel(a, c) * wa + channel(b, c) * wb) / 256) << (8 * c);
    return out;
}

inline uint32_t crossfade(uint32_t a, uint32_t b, int weight)
{
    const int64_t w = clampTo(weight, 0, 255);
    return weighted(a, 255 - w, b, w);
}

// Colour channels change, the destination's top byte stays.
inline uint32_t addScaled(uint32_t dest, uint32_t src, int level)
{
    const int64_t w = clampTo(level, 0, 255);
    uint32_t out = dest & 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        out |= uint32_t(std::min<int64_t>(channel(dest, c) + channel(src, c) * w / 256, 255)) << (8 * c);
    return out;
}

inline uint32_t subtractScaled(uint32_t dest, uint32_t src, int level)
{
    const int64_t w = clampTo(level, 0, 255);
    uint32_t out = dest & 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        out |= uint32_t(std::max<int64_t>(channel(dest, c) - channel(src, c) * w / 256, 0)) << (8 * c);
    return out;
}

inline uint32_t alphaBlend(uint32_t dest, uint32_t src)
{
    const int64_t alpha = src >> 24;
    return weighted(dest, 255 - alpha, src, alpha);
}

// The source weighs max(α + min(level, 255) − 255, 0).
inline uint32_t alphaBlendLevel(uint32_t dest, uint32_t src, int level)
{
    const int64_t sourceWeight = std::max<int64_t>(int64_t(src >> 24) + std::min<int64_t>(level, 255) - 255, 0);
    return weighted(dest, 255 - sourceWeight, src, sourceWeight);
}

inline uint32_t levelDifference(uint32_t dest, uint32_t src, int level)
{
    uint32_t out = dest & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const int64_t ch = channel(src, c);
        const int64_t folded = std::max<int64_t>(level - ch, 0) + std::max<int64_t>(ch - level, 0);
        out |= uint32_t(std::min<int64_t>(folded, 255)) << (8 * c);
    }
    return out;
}

}  // namespace reference
