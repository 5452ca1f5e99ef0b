// Per-pixel helpers shared by compositing and the effects library.
//
// Colour arithmetic weights 0..255 and shifts right by 8, red and blue together under
// 0x00FF00FF and green under 0x0000FF00; results are truncated, never rounded.
#pragma once
#include <cstdint>

constexpr int DISPLAY_PIXEL_COUNT = 640 * 480;

inline bool isDisplayPixelIndex(int index) { return index >= 0 && index < DISPLAY_PIXEL_COUNT; }
inline bool isIndexBelow(int index, int count) { return index >= 0 && index < count; }

// Each of the four bytes saturates at 255 (the top byte too). No index test.
inline void addPixelSaturated(uint32_t* pixels, int index, uint32_t colour)
{
    uint32_t d = pixels[index];
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = ((d >> shift) & 0xFF) + ((colour >> shift) & 0xFF);
        result |= (sum > 255 ? 255u : sum) << shift;
    }
    pixels[index] = result;
}

// Each of the four bytes saturates at 0; only pixels with isDisplayPixelIndex(index) change.
inline void subtractPixelSaturated(uint32_t* pixels, int index, uint32_t colour)
{
    if (!isDisplayPixelIndex(index))
        return;
    uint32_t d = pixels[index];
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int difference = int((d >> shift) & 0xFF) - int((colour >> shift) & 0xFF);
        result |= uint32_t(difference < 0 ? 0 : difference) << shift;
    }
    pixels[index] = result;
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
    return ((((pixel & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu) |
           ((((pixel & 0x00FF00u) * weight) >> 8) & 0x00FF00u);
}
