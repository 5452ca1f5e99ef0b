// Float-to-integer conversions of the 3D pipeline that are defined for every input, on top of
// the saturating truncToInt of the math library.
//
// The renderer truncates toward zero everywhere, but its inputs come from model files and scene
// arithmetic: a NaN (a degenerate normal, "nan" in a file) or a point far beyond the screen must
// not turn into undefined behaviour here or in the fillers. These helpers truncate like a plain
// cast wherever the result is usable and pick a fixed, harmless value elsewhere.
#pragma once
#include "math/trunc_to_int.h"

#include <cstdint>

// Screen positions and texels are kept within ±2^30 so that the differences the pipeline and
// the drawers form between two of them (facing test, sprite corners) cannot overflow. A point
// projected that far off the canvas is invisible either way; the saturating truncation below it
// already maps NaN and infinities to the ends of the range.
constexpr int32_t SCREEN_COORDINATE_LIMIT = (1 << 30) - 1;

inline int32_t clampToScreen(int32_t value)
{
    if (value > SCREEN_COORDINATE_LIMIT)
        return SCREEN_COORDINATE_LIMIT;
    if (value < -SCREEN_COORDINATE_LIMIT)
        return -SCREEN_COORDINATE_LIMIT;
    return value;
}

inline int32_t truncToScreen(float value)
{
    return clampToScreen(truncToInt(value));
}

// Texel of a texture coordinate: trunc(t × 255) AND 255, the truncation taken as a 32-bit two's
// complement integer. The product is formed in float. A float of magnitude 2^31 or more is a
// multiple of 256, so its low byte is 0; infinities and NaN give 0 as well.
inline int32_t texelFromCoordinate(float t)
{
    const float scaled = t * 255.0f;
    if (!(scaled < 2147483648.0f && scaled > -2147483648.0f))
        return 0;
    return static_cast<int32_t>(scaled) & 255;
}
