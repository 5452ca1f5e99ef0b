// The rasterisers' small integer vocabulary: 16.16 fixed point and the clip test.
//
// 16.16 holds value × 65536 in a signed 32-bit integer; integers enter by << 16 and leave by an
// arithmetic >> 16 (toward minus infinity). Slopes divide with truncation toward zero.
#pragma once
#include <cstdint>

using Fixed16 = int32_t;
constexpr int FIXED_FRACTION_BITS = 16;

inline bool isInsideRect(int x, int y, int width, int height)
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

inline void swapInts(int& a, int& b)
{
    int t = a;
    a = b;
    b = t;
}

// a × b / c with a 64-bit intermediate, rounded to nearest with halves away from zero; −1 when
// c is 0 or the result does not fit in 32 bits (the rules of the Windows MulDiv).
int mulDiv(int a, int b, int c);

// a × b / 65536 for 16.16 values, rounded as mulDiv.
inline int fixedMul(int a, int b) { return mulDiv(a, b, 65536); }
