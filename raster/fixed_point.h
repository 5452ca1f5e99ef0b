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
#include "core/frame_geometry.h"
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

// Divisors below this are divided by multiplying with a reciprocal from a table.
constexpr int SMALL_DIVISOR_LIMIT = 1024;

// ceil(2^64 / d) for 2 ≤ d < SMALL_DIVISOR_LIMIT (entries 0 and 1 unused), built by the
// compiler. With m = ceil(2^64 / d) = (2^64 + e) / d, 0 ≤ e < d, the high half of n × m is
// n / d + n·e / (d·2^64), and for n ≤ 2^31 the second term adds less than 1 / d to the
// fraction of n / d: the high half truncates to exactly floor(n / d).
struct SmallDivisorReciprocals {
    uint64_t values[SMALL_DIVISOR_LIMIT] = {};

    constexpr SmallDivisorReciprocals()
    {
        // floor((2^64 − 1) / d) + 1 is ceil(2^64 / d), powers of two included.
        for (int d = 2; d < SMALL_DIVISOR_LIMIT; ++d)
            values[d] = ~uint64_t(0) / static_cast<uint64_t>(d) + 1;
    }
};

inline constexpr SmallDivisorReciprocals SMALL_DIVISOR_RECIPROCALS{};

// numerator / steps truncated toward zero, 0 when steps is 0. 64-bit so that no quotient
// overflows (INT_MIN / −1 wraps to INT_MIN like the 32-bit division would). The short spans and
// edges of the fillers divide by small step counts many times per triangle; those take a
// multiplication instead of a division, with the same quotient.
inline int32_t fixedSlope(int32_t numerator, int64_t steps)
{
    if (steps == 0)
        return 0;
    if (steps == 1)
        return numerator;
    if (steps > 1 && steps < SMALL_DIVISOR_LIMIT) {
        const uint32_t magnitude =
            numerator < 0 ? 0u - static_cast<uint32_t>(numerator) : static_cast<uint32_t>(numerator);
        // The high half of magnitude × m from two 32 × 64-bit products, with no 128-bit type
        // (WebAssembly has none and calls a library routine for it): m = mHigh·2^32 + mLow, so
        // magnitude × m = (magnitude·mHigh + (magnitude·mLow >> 32))·2^32 + a low part below
        // 2^32, and that sum stays below 2^63 + 2^32 since magnitude ≤ 2^31.
        const uint64_t m = SMALL_DIVISOR_RECIPROCALS.values[steps];
        const uint64_t low = static_cast<uint64_t>(magnitude) * (m & 0xFFFFFFFFu);
        const uint64_t high = static_cast<uint64_t>(magnitude) * (m >> 32);
        const uint32_t quotient = static_cast<uint32_t>((high + (low >> 32)) >> 32);
        return numerator < 0 ? static_cast<int32_t>(0u - quotient) : static_cast<int32_t>(quotient);
    }
    return static_cast<int32_t>(static_cast<int64_t>(numerator) / steps);
}

// The row range [top, bottom) cut to the working rows [0, 200). Empty when first ≥ end.
struct ClippedRows {
    int first;
    int end;
};

constexpr int WORKING_HEIGHT = FRAME_HEIGHT;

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
inline int fixedMul(int a, int b)
{
    return mulDiv(a, b, 65536);
}
