// Points on a straight segment and on a cubic Bezier curve, in 32-bit floats.
#include "effects/curve_points.h"

void lerpPoint(Point2& out, const Point2& a, const Point2& b, float t)
{
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
}

// De Casteljau: three segments, then two, then one, each by lerpPoint in this order.
void bezierPoint(Point2& out, Point2 p0, Point2 p1, Point2 p2, Point2 p3, float t)
{
    Point2 q0, q1, q2, r0, r1;
    lerpPoint(q0, p0, p1, t);
    lerpPoint(q1, p1, p2, t);
    lerpPoint(q2, p2, p3, t);
    lerpPoint(r0, q0, q1, t);
    lerpPoint(r1, q1, q2, t);
    lerpPoint(out, r0, r1, t);
}
