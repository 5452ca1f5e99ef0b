// Near-plane clipping of one face (Sutherland–Hodgman against a single plane).
#include "3d/near_plane_clip.h"

#include <cmath>

namespace {

bool inFront(float z, float nearZ)
{
    return !(z > nearZ);
}

// The point where the edge from `front` (in front) to `other` (behind) meets the plane.
Vector3 crossing(const Vector3& front, const Vector3& other, float nearZ)
{
    // For ordered depths front.z ≤ nearZ < other.z, so the divisor is positive and t lies in 0..1:
    // nearZ −1, front.z −3 and other.z 1 give 2 / 4 = 0.5.
    const double t = (double(nearZ) - front.z) / (double(other.z) - front.z);
    Vector3 p;
    p.x = static_cast<float>(front.x + (other.x - front.x) * t);
    p.y = static_cast<float>(front.y + (other.y - front.y) * t);
    // Set rather than interpolated, so rounding cannot put the point behind the plane.
    p.z = nearZ;
    p.u = static_cast<float>(std::trunc(front.u + (other.u - front.u) * t));
    p.v = static_cast<float>(std::trunc(front.v + (other.v - front.v) * t));
    return p;
}

Vector3 withTruncatedTexel(const Vector3& q)
{
    Vector3 p = q;
    p.u = std::trunc(q.u);
    p.v = std::trunc(q.v);
    return p;
}

}  // namespace

int clipToNearPlane(const Vector3 corners[3], float nearZ, Vector3 out[MAX_CLIPPED_CORNERS])
{
    // With only corner 2 behind, the edges add corner 1, a crossing, then a crossing and corner 0:
    // four corners.
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Vector3& p = corners[i];
        const Vector3& q = corners[(i + 1) % 3];
        const bool pIn = inFront(p.z, nearZ);
        const bool qIn = inFront(q.z, nearZ);
        if (pIn && qIn) {
            out[count++] = withTruncatedTexel(q);
        } else if (pIn) {
            out[count++] = crossing(p, q, nearZ);
        } else if (qIn) {
            // The arguments are swapped so that an edge walked in either direction gives the same
            // point.
            out[count++] = crossing(q, p, nearZ);
            out[count++] = withTruncatedTexel(q);
        }
    }
    return count;
}
