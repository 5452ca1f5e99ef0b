// The maths the pictures and models are drawn with, from the portable source the presentation
// uses (musl's, compiled here from Debian's source), in both precisions: each call keeps the
// precision the standard overload would pick, and the data no longer follows the machine's C
// library.
#pragma once

#include "core/portable_math.h"
#include "third_party/portable_math/renamed_functions.h"

namespace generator_math {

inline float sin(float x)
{
    return sablewind_sinf(x);
}
inline double sin(double x)
{
    return sablewind_sin(x);
}
inline float cos(float x)
{
    return sablewind_cosf(x);
}
inline double cos(double x)
{
    return sablewind_cos(x);
}
inline float exp(float x)
{
    return sablewind_expf(x);
}
inline double exp(double x)
{
    return sablewind_exp(x);
}
inline float pow(float x, float y)
{
    return sablewind_powf(x, y);
}
inline double pow(double x, double y)
{
    return sablewind_pow(x, y);
}
// Mixed or integer arguments go to double, as the standard overloads send them.
template <typename X, typename Y> double pow(X x, Y y)
{
    return sablewind_pow(static_cast<double>(x), static_cast<double>(y));
}
inline float atan2(float y, float x)
{
    return sablewind_atan2f(y, x);
}
inline double atan2(double y, double x)
{
    return sablewind_atan2(y, x);
}
template <typename Y, typename X> double atan2(Y y, X x)
{
    return sablewind_atan2(static_cast<double>(y), static_cast<double>(x));
}
inline float acos(float x)
{
    return sablewind_acosf(x);
}
inline double acos(double x)
{
    return sablewind_acos(x);
}

}  // namespace generator_math
