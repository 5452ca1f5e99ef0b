// The maths the pictures, the models and the music are computed with, from one portable source
// on every platform: musl's C implementations (derived from FreeBSD's msun), compiled from
// Debian's musl source package by this build for Linux, Windows and the web alike. The C
// libraries' own versions differ in the last bit here and there (glibc, mingw's, the
// browser's), and a last bit is enough to move a pixel or a recorded sample; with these every
// build draws the same frames and the generators write the same data.
//
// Double precision under the plain names, single precision under C's names with an f: a call
// says which precision it computes in, whatever its argument's type.
#pragma once

#include <cmath>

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
inline double pow(double x, double y)
{
    return sablewind_pow(x, y);
}

inline float sinf(float x)
{
    return sablewind_sinf(x);
}
inline float cosf(float x)
{
    return sablewind_cosf(x);
}
inline float acosf(float x)
{
    return sablewind_acosf(x);
}
inline float atan2f(float y, float x)
{
    return sablewind_atan2f(y, x);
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

}  // namespace portable

// The only places that keep the machine's C library: two data files were recorded with its
// results, and musl's differ from them in the last bit on some of the arguments used.
//   - tanf: the music generator's filter cutoffs (tools/music/filters.h); musl's would move
//     every recorded stretch of the music.
//   - sinf, cosf: the model generator's rotation of the cubes (tools/assets/mesh_build.cpp);
//     musl's would move the vertices of cubesmess2.
// Nothing that draws a frame may call these: a frame must not follow the machine's C library.
namespace c_library {

inline float tanf(float x)
{
    return std::tan(x);
}
inline float sinf(float x)
{
    return std::sin(x);
}
inline float cosf(float x)
{
    return std::cos(x);
}

}  // namespace c_library
