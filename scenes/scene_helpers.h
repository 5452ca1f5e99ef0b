// Small vocabulary shared by the timeline's scenes: time windows, truncation, the images' slot
// names, and the four fades run on outputSet's canvas against its plates.
#pragma once
#include "math/trunc_to_int.h"
#include "core/portable_math.h"
#include "scenes/frame_sets.h"
#include "scenes/image_slots.h"

#include <cmath>

constexpr double PI_SCRIPT = 3.14159265359;  // the scenes' π

// The scenes' sine and cosine, always taken in double precision. std::sin on a float argument
// (sin(t), sin(2 * t + i)) would pick the float overload, whose rounding shows as off-by-one
// colours and positions; every formula goes through these instead.
inline double sinDouble(double x)
{
    return portable::sin(x);
}
inline double cosDouble(double x)
{
    return portable::cos(x);
}

// a ≤ t < b, the bounds compared as 64-bit floats against the 32-bit time.
inline bool within(float t, double a, double b)
{
    const double time = t;
    return time >= a && time < b;
}

inline bool since(float t, double a)
{
    return static_cast<double>(t) >= a;
}

// Fades on outputSet's canvas (weights are clamped by the crossfade).
inline void fadeFromBlack(int weight)
{
    outputSet.crossfade(CANVAS, BLACK_PLATE, CANVAS, weight);
}
inline void fadeToBlack(int weight)
{
    outputSet.crossfade(CANVAS, CANVAS, BLACK_PLATE, weight);
}
inline void fadeFromWhite(int weight)
{
    outputSet.crossfade(CANVAS, WHITE_PLATE, CANVAS, weight);
}
inline void fadeToWhite(int weight)
{
    outputSet.crossfade(CANVAS, CANVAS, WHITE_PLATE, weight);
}
