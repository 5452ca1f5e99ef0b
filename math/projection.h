// Projection of camera-space points (eye at the origin looking down −z) to integer screen
// positions, and the depth-sort key.
#pragma once
#include "math/vector.h"

#include <cstdint>

struct ScreenVertex {
    int32_t x = 0, y = 0;  // pixels
    int32_t z = 0;         // camera-space z, truncated
    int32_t u = 0, v = 0;  // texel coordinates, truncated
};

struct DepthKey {
    int32_t triangle = 0;
    float depth = 0.0f;
};

// |640 / (2 · tan(fov · π/180 / 2))| for a field of view in whole degrees.
float perspectiveScale(int fovDegrees);

// x = trunc(cx + (scale · x) / z), y likewise; z, u and v are p's own, truncated. Used for every
// vertex of a render. Every truncation saturates (truncToInt), so blown-up points stay defined.
ScreenVertex projectByFieldOfView(const Vector3& p, float scale, int centreX, int centreY);

// x = trunc(cx + d / (d − z) · x), y likewise; the other fields stay 0.
ScreenVertex projectByDistance(const Vector3& p, float eyeDistance, int centreX, int centreY);

// qsort comparison: −1 unless a.depth ≥ b.depth (NaN included), 0 when equal, +1 when greater.
// The presentation's depth order is defined by this comparison; the renderer now sorts with
// sortDepthKeys (depth_sort.h), and the tests hold the two to the same order.
int compareDepth(const void* a, const void* b);
