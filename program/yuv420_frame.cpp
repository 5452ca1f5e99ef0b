#include "program/yuv420_frame.h"

namespace {

// BT.601 weights scaled by 219/255 (luma) and 224/255 (chroma), in units of 2^-15. The chroma
// rows sum to exactly zero, so greys carry no colour.
constexpr int Y_RED = 8414, Y_GREEN = 16519, Y_BLUE = 3208;
constexpr int CB_RED = -4857, CB_GREEN = -9535, CB_BLUE = 14392;
constexpr int CR_RED = 14392, CR_GREEN = -12052, CR_BLUE = -2340;

constexpr int WEIGHT_BITS = 15;
// Offsets with the rounding half folded in; both keep every sum positive before the shift.
constexpr int LUMA_BIAS = (16 << WEIGHT_BITS) + (1 << (WEIGHT_BITS - 1));
// Chroma works on sums of four pixels: two more bits of scale.
constexpr int CHROMA_SHIFT = WEIGHT_BITS + 2;
constexpr int CHROMA_BIAS = (128 << CHROMA_SHIFT) + (1 << (CHROMA_SHIFT - 1));

inline int redOf(uint32_t p)
{
    return static_cast<int>((p >> 16) & 0xff);
}
inline int greenOf(uint32_t p)
{
    return static_cast<int>((p >> 8) & 0xff);
}
inline int blueOf(uint32_t p)
{
    return static_cast<int>(p & 0xff);
}

inline uint8_t luma(int r, int g, int b)
{
    return static_cast<uint8_t>((Y_RED * r + Y_GREEN * g + Y_BLUE * b + LUMA_BIAS) >> WEIGHT_BITS);
}

inline uint8_t blueDifference(int r, int g, int b)
{
    return static_cast<uint8_t>((CB_RED * r + CB_GREEN * g + CB_BLUE * b + CHROMA_BIAS) >> CHROMA_SHIFT);
}

inline uint8_t redDifference(int r, int g, int b)
{
    return static_cast<uint8_t>((CR_RED * r + CR_GREEN * g + CR_BLUE * b + CHROMA_BIAS) >> CHROMA_SHIFT);
}

}  // namespace

uint8_t lumaOf(uint32_t pixel)
{
    return luma(redOf(pixel), greenOf(pixel), blueOf(pixel));
}

uint8_t blueDifferenceOfSums(int redSum, int greenSum, int blueSum)
{
    return blueDifference(redSum, greenSum, blueSum);
}

uint8_t redDifferenceOfSums(int redSum, int greenSum, int blueSum)
{
    return redDifference(redSum, greenSum, blueSum);
}

void packFrameYuv420(const uint32_t* pixels, int width, int height, uint8_t* out)
{
    const size_t lumaBytes = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint8_t* cb = out + lumaBytes;
    uint8_t* cr = cb + lumaBytes / 4;
    // Two rows at a time: each 2 × 2 block gives four luma samples and one of each chroma.
    for (int y = 0; y < height; y += 2) {
        const uint32_t* top = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint32_t* bottom = top + width;
        uint8_t* lumaTop = out + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint8_t* lumaBottom = lumaTop + width;
        for (int x = 0; x < width; x += 2) {
            const uint32_t a = top[0], b = top[1], c = bottom[0], d = bottom[1];
            const int ra = redOf(a), ga = greenOf(a), ba = blueOf(a);
            const int rb = redOf(b), gb = greenOf(b), bb = blueOf(b);
            const int rc = redOf(c), gc = greenOf(c), bc = blueOf(c);
            const int rd = redOf(d), gd = greenOf(d), bd = blueOf(d);
            lumaTop[0] = luma(ra, ga, ba);
            lumaTop[1] = luma(rb, gb, bb);
            lumaBottom[0] = luma(rc, gc, bc);
            lumaBottom[1] = luma(rd, gd, bd);
            const int r = ra + rb + rc + rd, g = ga + gb + gc + gd, bl = ba + bb + bc + bd;
            *cb++ = blueDifference(r, g, bl);
            *cr++ = redDifference(r, g, bl);
            top += 2;
            bottom += 2;
            lumaTop += 2;
            lumaBottom += 2;
        }
    }
}
