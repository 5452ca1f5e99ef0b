// lerpPoint and bezierPoint: ends, known interior points and extrapolation.
#include "effects/curve_points.h"

#include <gtest/gtest.h>

namespace {

struct CurveCase {
    float t;
    float x, y;
};

void expectPoint(const Point2& got, float x, float y, float t)
{
    EXPECT_FLOAT_EQ(got.x, x) << "t " << t;
    EXPECT_FLOAT_EQ(got.y, y) << "t " << t;
}

TEST(LerpPoint, MovesAlongTheSegmentAndBeyond)
{
    const Point2 a{2.0f, -4.0f}, b{6.0f, 4.0f};
    for (CurveCase c : {CurveCase{0.0f, 2.0f, -4.0f}, CurveCase{1.0f, 6.0f, 4.0f}, CurveCase{0.25f, 3.0f, -2.0f},
                        CurveCase{-0.5f, 0.0f, -8.0f}, CurveCase{2.0f, 10.0f, 12.0f}}) {
        Point2 out;
        lerpPoint(out, a, b, c.t);
        expectPoint(out, c.x, c.y, c.t);
    }
}

TEST(BezierPoint, EndsAtItsOuterPointsAndExtrapolatesOutside)
{
    // x = 3t² − 2t³ and y = 3t(1 − t) for these control points.
    const Point2 p0{0.0f, 0.0f}, p1{0.0f, 1.0f}, p2{1.0f, 1.0f}, p3{1.0f, 0.0f};
    for (CurveCase c : {CurveCase{0.0f, 0.0f, 0.0f}, CurveCase{1.0f, 1.0f, 0.0f}, CurveCase{0.5f, 0.5f, 0.75f},
                        CurveCase{2.0f, -4.0f, -6.0f}, CurveCase{-1.0f, 5.0f, -6.0f}}) {
        Point2 out;
        bezierPoint(out, p0, p1, p2, p3, c.t);
        expectPoint(out, c.x, c.y, c.t);
    }
}

TEST(BezierPoint, MayWriteIntoOneOfItsOwnControlPoints)
{
    // The control points are taken by value, so the result may overwrite one of the caller's.
    Point2 p0{0.0f, 0.0f}, p1{3.0f, 3.0f}, p2{6.0f, 6.0f}, p3{9.0f, 9.0f};
    bezierPoint(p0, p0, p1, p2, p3, 0.5f);
    expectPoint(p0, 4.5f, 4.5f, 0.5f);
}

}  // namespace
