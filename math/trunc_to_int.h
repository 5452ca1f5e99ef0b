// Float → int conversion that truncates toward zero like a C cast, but is defined for every
// input: values beyond the int range saturate at INT_MIN / INT_MAX, and NaN gives INT_MIN (the
// value the x86 conversion instruction produces, which keeps such a point far off screen).
// Used wherever a projected or interpolated value may have blown up.
#pragma once
#include <climits>

inline int truncToInt(float value)
{
    // 2^31 is exactly representable; every float below it (and ≥ −2^31) converts safely.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value >= -2147483648.0f)
        return static_cast<int>(value);
    return INT_MIN;  // below the range, or NaN (every comparison with NaN is false)
}

// The same for values evaluated in double precision (the scenes' formulas): truncated once,
// without a detour through float that could round across an integer.
inline int truncToInt(double value)
{
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value > -2147483649.0)
        return static_cast<int>(value);
    return INT_MIN;
}
