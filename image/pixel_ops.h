// Per-pixel helpers shared by compositing and the effects library.
//
// Colour arithmetic weights 0..255 and shifts right by 8, red and blue together under
// 0x00FF00FF and green under 0x0000FF00; results are truncated, never rounded.
// The saturating helpers treat a pixel as four independent unsigned bytes (the top byte too)
// and work on all four at once inside one 32-bit word, without branches.
#pragma once
#include "core/frame_geometry.h"
#include <cstdint>

constexpr int DISPLAY_PIXEL_COUNT = SCREEN_PIXEL_COUNT;

inline bool isDisplayPixelIndex(int index)
{
    return index >= 0 && index < DISPLAY_PIXEL_COUNT;
}
// One of the presentation's named per-pixel helpers; nothing calls it now that the loops clip
// their ranges before walking them, but it is kept with the others it belongs to.
inline bool isIndexBelow(int index, int count)
{
    return index >= 0 && index < count;
}

// min(a + b, 255) in each of the four bytes.
constexpr uint32_t addBytesSaturated(uint32_t a, uint32_t b)
{
    constexpr uint32_t HIGH_BITS = 0x80808080u;
    // Adding the low seven bits of each byte can never carry into the next byte.
    const uint32_t lowSum = (a & ~HIGH_BITS) + (b & ~HIGH_BITS);
    const uint32_t wrapped = lowSum ^ ((a ^ b) & HIGH_BITS);
    // Carry out of bit 7: both top bits set, or one set and a carry arriving from below.
    const uint32_t carry = ((a & b) | ((a | b) & lowSum)) & HIGH_BITS;
    return wrapped | ((carry >> 7) * 0xFFu);
}

// max(a − b, 0) in each of the four bytes.
constexpr uint32_t subtractBytesSaturated(uint32_t a, uint32_t b)
{
    constexpr uint32_t HIGH_BITS = 0x80808080u;
    // With bit 7 of a forced on and bit 7 of b forced off no byte borrows from its neighbour.
    const uint32_t lowDifference = (a | HIGH_BITS) - (b & ~HIGH_BITS);
    const uint32_t wrapped = lowDifference ^ ((a ^ ~b) & HIGH_BITS);
    // Borrow out of bit 7 means b was larger than a in that byte.
    const uint32_t borrow = ((~a & b) | (~(a ^ b) & wrapped)) & HIGH_BITS;
    return wrapped & ~((borrow >> 7) * 0xFFu);
}

// Each of the four bytes saturates at 255 (the top byte too). No index test.
inline void addPixelSaturated(uint32_t* pixels, int index, uint32_t colour)
{
    pixels[index] = addBytesSaturated(pixels[index], colour);
}

// Each of the four bytes saturates at 0; only pixels with isDisplayPixelIndex(index) change.
inline void subtractPixelSaturated(uint32_t* pixels, int index, uint32_t colour)
{
    if (!isDisplayPixelIndex(index))
        return;
    pixels[index] = subtractBytesSaturated(pixels[index], colour);
}

// floor((a·wa + b·wb) / 256) per colour channel, two channels per multiply; top byte 0.
// wa and wb are 0..255 each.
inline uint32_t weightPixels(uint32_t a, uint32_t wa, uint32_t b, uint32_t wb)
{
    return ((((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb) >> 8) & 0xFF00FFu) |
           ((((a & 0x00FF00u) * wa + (b & 0x00FF00u) * wb) >> 8) & 0x00FF00u);
}

// floor(c·w / 256) per colour channel; top byte 0.
inline uint32_t scalePixel(uint32_t pixel, uint32_t weight)
{
    return ((((pixel & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu) | ((((pixel & 0x00FF00u) * weight) >> 8) & 0x00FF00u);
}

// One pixel of an alpha blend at a level (0..255): the destination weighs
// k = min(510 − α − level, 255) and the source 255 − k = max(α + level − 255, 0), α being the
// source's top byte; level 255 is the plain alpha blend. Top byte 0.
inline uint32_t blendByAlpha(uint32_t dest, uint32_t src, uint32_t level)
{
    const uint32_t destWeight = 510u - (src >> 24) - level;
    const uint32_t k = destWeight < 255u ? destWeight : 255u;
    return weightPixels(dest, k, src, 255 - k);
}
