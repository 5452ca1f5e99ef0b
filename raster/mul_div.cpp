// mulDiv: a × b / c with the rounding and failure rules of the Windows MulDiv.
#include "raster/fixed_point.h"

#include <cstdint>

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // |a × b| ≤ 2^62, so the product, its negation and the half-divisor offset all fit.
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t divisor = c;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    // Offsetting by half the divisor away from zero, then truncating, rounds halves outward.
    const int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}
