// The trigonometric functions the pictures depend on, from one portable source on every
// platform: musl's C implementations (derived from FreeBSD's msun), compiled from Debian's
// musl source package by this build for Linux, Windows and the web alike. The C libraries'
// own versions differ in the last bit here and there (glibc, mingw's, the browser's), and a
// last bit is enough to move a pixel; with these every build draws the same frames.
#pragma once

#include "third_party/portable_math/renamed_functions.h"

namespace portable {

inline double sin(double x)
{
    return sablewind_sin(x);
}
inline double cos(double x)
{
    return sablewind_cos(x);
}
inline double tan(double x)
{
    return sablewind_tan(x);
}
inline double acos(double x)
{
    return sablewind_acos(x);
}
inline double atan2(double y, double x)
{
    return sablewind_atan2(y, x);
}

}  // namespace portable
