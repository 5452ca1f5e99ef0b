// Perspective scale from a field of view, the two projections to integer screen positions and
// the depth-sort comparison.
#include "math/projection.h"

#include "math/trunc_to_int.h"
#include "core/portable_math.h"

#include <cmath>

float perspectiveScale(int fovDegrees)
{
    // The half-angle is formed in float with this constant; the tangent and the quotient in
    // double. 640 whatever the target size: the look depends on it.
    const float halfAngle = static_cast<float>(fovDegrees) * 0.017453292f / 2.0f;
    const double scale = 640.0 / (2.0 * portable::tan(static_cast<double>(halfAngle)));
    return static_cast<float>(std::fabs(scale));
}

ScreenVertex projectByFieldOfView(const Vector3& p, float scale, int centreX, int centreY)
{
    ScreenVertex s;
    s.x = truncToInt(static_cast<float>(centreX) + (scale * p.x) / p.z);
    s.y = truncToInt(static_cast<float>(centreY) + (scale * p.y) / p.z);
    s.z = truncToInt(p.z);
    s.u = truncToInt(p.u);
    s.v = truncToInt(p.v);
    return s;
}

ScreenVertex projectByDistance(const Vector3& p, float eyeDistance, int centreX, int centreY)
{
    const float factor = eyeDistance / (eyeDistance - p.z);
    ScreenVertex s;
    s.x = truncToInt(static_cast<float>(centreX) + factor * p.x);
    s.y = truncToInt(static_cast<float>(centreY) + factor * p.y);
    return s;
}

int compareDepth(const void* a, const void* b)
{
    const float depthA = static_cast<const DepthKey*>(a)->depth;
    const float depthB = static_cast<const DepthKey*>(b)->depth;
    if (!(depthA >= depthB))
        return -1;  // also every comparison involving NaN
    return depthA == depthB ? 0 : 1;
}
