// The grid's ray tracers: one ray per node from a camera, hitting either two endless planes
// (y = ±planeDistance) or the inside of an endless tube (x² + y² = tunnelRadius²). Each node
// gets the hit's texture coordinate and a shade that grows as the hit comes nearer.
//
// Rays are set up in 32-bit floats; the hit is solved in double; everything stored is a whole
// number held in a float. Where a ray has no hit (parallel to the planes, or missing the tube
// from a camera outside it) the node gets u = v = 0 and shade 0, the far shade, so every node
// stays finite whatever the camera does.
#include "raster/warp_grid.h"

#include "core/portable_math.h"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kDegreesToRadians = 0.0174532924f;
constexpr double kPi = 3.1415927410125732;  // π as a 32-bit float

// The rotation of rotateByAngles with every entry already rounded to float; built once per
// trace rather than once per node.
struct AngleRotation {
    float m[3][3];
};

AngleRotation makeAngleRotation(float alpha, float beta, float gamma)
{
    const float ca = static_cast<float>(portable::cos(static_cast<double>(alpha)));
    const float sa = static_cast<float>(portable::sin(static_cast<double>(alpha)));
    const float cb = static_cast<float>(portable::cos(static_cast<double>(beta)));
    const float sb = static_cast<float>(portable::sin(static_cast<double>(beta)));
    const float cc = static_cast<float>(portable::cos(static_cast<double>(gamma)));
    const float sc = static_cast<float>(portable::sin(static_cast<double>(gamma)));
    AngleRotation r;
    r.m[0][0] = cb * cc;
    r.m[0][1] = cb * sc;
    r.m[0][2] = -sb;
    r.m[1][0] = sa * sb * cc - ca * sc;
    r.m[1][1] = sa * sb * sc + ca * cc;
    r.m[1][2] = sa * cb;
    r.m[2][0] = ca * sb * cc + sa * sc;
    r.m[2][1] = ca * sb * sc - sa * cc;
    r.m[2][2] = ca * cb;
    return r;
}

Vector3 rotate(const AngleRotation& r, const Vector3& d)
{
    return Vector3(r.m[0][0] * d.x + r.m[0][1] * d.y + r.m[0][2] * d.z,
                   r.m[1][0] * d.x + r.m[1][1] * d.y + r.m[1][2] * d.z,
                   r.m[2][0] * d.x + r.m[2][1] * d.y + r.m[2][2] * d.z);
}

AngleRotation rotationFromDegrees(const Vector3& anglesDegrees)
{
    return makeAngleRotation(anglesDegrees.x * kDegreesToRadians, anglesDegrees.y * kDegreesToRadians,
                             anglesDegrees.z * kDegreesToRadians);
}

// The unit ray through node (i, j): the screen offset from the centre node in cells over the
// focal, then turned by the view angles.
Vector3 nodeRay(const WarpGrid& grid, const AngleRotation& rotation, int i, int j)
{
    const int cx = grid.columns / 2;
    const int cy = grid.rows / 2;
    Vector3 direction(static_cast<float>(i - cx) / grid.focal, static_cast<float>(j - cy) / grid.focal, 1.0f);
    Vector3 ray = rotate(rotation, direction);
    ray.normalise();
    return ray;
}

// trunc(value) as the node stores it: the integer a 32-bit truncation gives, held in a float.
// Values past the 32-bit range are held at its ends and NaN becomes 0, so no conversion is
// ever undefined.
float truncatedToNode(double value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value >= 2147483647.0)
        return 2147483647.0f;
    if (value <= -2147483648.0)
        return -2147483648.0f;
    return static_cast<float>(static_cast<int32_t>(value));
}

// Shade from the hit distance t: numerator / t, truncated, at most 63. A hit at the eye itself
// is as near as it gets (63); a hit behind the eye is no hit and gets the far shade 0.
float distanceShade(double numerator, double t)
{
    if (t == 0.0)
        return 63.0f;
    if (!(t > 0.0))
        return 0.0f;
    const double s = numerator / t;
    return s > 63.0 ? 63.0f : static_cast<float>(static_cast<int32_t>(s));
}

void storeMiss(GridNode& node)
{
    node.u = 0.0f;
    node.v = 0.0f;
    node.shade = 0.0f;
}

}  // namespace

Vector3 rotateByAngles(Vector3 direction, float alpha, float beta, float gamma)
{
    return rotate(makeAngleRotation(alpha, beta, gamma), direction);
}

void WarpGrid::plane(Vector3 position, Vector3 anglesDegrees)
{
    assert(focal != 0.0f && "the tracers divide by the focal");
    const AngleRotation rotation = rotationFromDegrees(anglesDegrees);
    GridNode* node = nodes;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i, ++node) {
            const Vector3 ray = nodeRay(*this, rotation, i, j);
            // A ray level with the planes never meets either.
            if (ray.y == 0.0f || std::isnan(ray.y)) {
                storeMiss(*node);
                continue;
            }
            // Upward rays meet the upper plane, downward rays the lower one.
            const int side = ray.y > 0.0f ? 1 : -1;
            const double t = (static_cast<double>(side) * planeDistance - position.y) / ray.y;
            const double hitX = position.x + ray.x * t;
            const double hitZ = position.z + ray.z * t;
            node->u = truncatedToNode(hitX * 0.3);
            node->v = truncatedToNode(hitZ * 0.3);
            node->shade = distanceShade(50000.0, t);
        }
    }
}

void WarpGrid::tunnel(Vector3 position, Vector3 anglesDegrees)
{
    assert(focal != 0.0f && "the tracers divide by the focal");
    const AngleRotation rotation = rotationFromDegrees(anglesDegrees);
    const double px = position.x;
    const double py = position.y;
    const double radiusSquared = static_cast<double>(int64_t(tunnelRadius) * tunnelRadius);
    const double k = px * px + py * py - radiusSquared;
    GridNode* node = nodes;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i, ++node) {
            const Vector3 ray = nodeRay(*this, rotation, i, j);
            const double a = static_cast<double>(ray.x) * ray.x + static_cast<double>(ray.y) * ray.y;
            const double b = 2 * (px * ray.x + py * ray.y);
            const double discriminant = b * b - 4 * a * k;
            // From outside the tube a ray can miss it altogether (no real root).
            if (!(discriminant >= 0.0)) {
                storeMiss(*node);
                continue;
            }
            const double root = std::sqrt(discriminant);
            // The small term keeps rays along the axis finite.
            const double t1 = (-b + root) / (2 * a + 0.000001);
            const double t2 = (-b - root) / (2 * a + 0.000001);
            const double t = t1 > 0 ? t1 : t2;
            const float hitX = static_cast<float>(px + ray.x * t);
            const float hitY = static_cast<float>(py + ray.y * t);
            const float hitZ = static_cast<float>(position.z + ray.z * t);
            // u runs along the tube; v is the angle around it, mirrored so both halves of a
            // turn run 0 .. 256.
            node->u = truncatedToNode(std::fabs(hitZ) * 0.2);
            node->v = truncatedToNode(
                std::fabs(portable::atan2(static_cast<double>(hitY), static_cast<double>(hitX)) * 256 / kPi));
            node->shade = distanceShade(20000.0, t);
        }
    }
}
