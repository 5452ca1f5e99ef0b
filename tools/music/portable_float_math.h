// The single-precision maths the synthesis runs on, from the same portable source as the
// pictures' trigonometry (musl's, compiled here from Debian's source): the samples, and so
// the music's bytes, do not change with the machine's C library. The filters' tangent is
// still the C library's (tools/music/filters.h says why).
#pragma once

#include "third_party/portable_math/renamed_functions.h"

namespace portable {

inline float sinf(float x)
{
    return sablewind_sinf(x);
}
inline float cosf(float x)
{
    return sablewind_cosf(x);
}
inline float expf(float x)
{
    return sablewind_expf(x);
}
inline float exp2f(float x)
{
    return sablewind_exp2f(x);
}
inline float powf(float x, float y)
{
    return sablewind_powf(x, y);
}
inline float log10f(float x)
{
    return sablewind_log10f(x);
}
inline float hypotf(float x, float y)
{
    return sablewind_hypotf(x, y);
}
inline double pow(double x, double y)
{
    return sablewind_pow(x, y);
}

}  // namespace portable
