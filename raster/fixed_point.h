// The rasterisers' small integer vocabulary: 16.16 fixed point, the clip test, and MulDiv.
//
// 16.16 holds value × 65536 in a signed 32-bit integer; integers enter by << 16 and leave by an
// arithmetic >> 16 (toward minus infinity). Slopes divide with truncation toward zero.
//
// Edge and attribute values are added, subtracted and shifted in wrapping 32-bit arithmetic
// (through uint32_t): for in-range values that is plain integer arithmetic, and for large
// texture coordinates it keeps exactly the low bits a texel address needs (u << 16 may wrap,
// (u >> 16) & 255 is still right). It also keeps every input free of undefined behaviour.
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

// value << 16, also for negative values.
inline Fixed16 toFixed(int32_t value)
{
    return static_cast<Fixed16>(static_cast<uint32_t>(value) << FIXED_FRACTION_BITS);
}

inline int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t wrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// start advanced by `steps` additions of `step`, in one multiplication (same wrapped result as
// the additions): lets a filler begin at the first visible row or column.
inline int32_t stepBy(int32_t start, int32_t step, int64_t steps)
{
    return static_cast<int32_t>(static_cast<uint32_t>(start) +
                                static_cast<uint32_t>(step) * static_cast<uint32_t>(steps));
}

// numerator / steps truncated toward zero, 0 when steps is 0. 64-bit so that no quotient
// overflows (INT_MIN / −1 wraps to INT_MIN like the 32-bit division would).
inline int32_t fixedSlope(int32_t numerator, int64_t steps)
{
    if (steps == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(numerator) / steps);
}

// The row range [top, bottom) cut to the working rows [0, 200). Empty when first ≥ end.
struct ClippedRows {
    int first;
    int end;
};

constexpr int WORKING_HEIGHT = 200;

inline ClippedRows clipRows(int top, int bottom)
{
    ClippedRows rows;
    rows.first = top < 0 ? 0 : top;
    rows.end = bottom > WORKING_HEIGHT ? WORKING_HEIGHT : bottom;
    return rows;
}

// a × b / c with a 64-bit intermediate, rounded to nearest with halves away from zero; −1 when
// c is 0 or the result does not fit in 32 bits (the rules of the Windows MulDiv).
int mulDiv(int a, int b, int c);

// a × b / 65536 for 16.16 values, rounded as mulDiv.
inline int fixedMul(int a, int b) { return mulDiv(a, b, 65536); }
