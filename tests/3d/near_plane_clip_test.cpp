// Near-plane clipping of one face: output order, crossing points and their texels.
#include "3d/near_plane_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Vector3 corner(float x, float y, float z, float u = 0.0f, float v = 0.0f)
{
    Vector3 p(x, y, z);
    p.u = u;
    p.v = v;
    return p;
}

TEST(NearPlaneClip, FaceInFrontComesOutAsCorners120)
{
    // Each x equals the corner's index, so the output order can be read straight from x.
    const Vector3 face[3] = {corner(0, 0, -100), corner(1, 0, -100), corner(2, 0, -100)};
    Vector3 out[MAX_CLIPPED_CORNERS];
    ASSERT_EQ(clipToNearPlane(face, -50.0f, out), 3);
    EXPECT_EQ(out[0].x, 1.0f);
    EXPECT_EQ(out[1].x, 2.0f);
    EXPECT_EQ(out[2].x, 0.0f);
}

TEST(NearPlaneClip, CornerExactlyOnThePlaneCountsAsInFront)
{
    // Corner 0 lies on the plane itself. It must come through unchanged and add no crossing, hence
    // three corners and not four.
    const Vector3 face[3] = {corner(0, 0, -50), corner(1, 0, -100), corner(2, 0, -100)};
    Vector3 out[MAX_CLIPPED_CORNERS];
    ASSERT_EQ(clipToNearPlane(face, -50.0f, out), 3);
    EXPECT_EQ(out[2].x, 0.0f);
    EXPECT_EQ(out[2].z, -50.0f);
}

TEST(NearPlaneClip, FaceBehindGivesNothing)
{
    // -49.9 is only just past the plane, and 30 lies behind the eye; both count as behind.
    const Vector3 face[3] = {corner(0, 0, -10), corner(1, 0, -49.9f), corner(2, 0, 30)};
    Vector3 out[MAX_CLIPPED_CORNERS];
    EXPECT_EQ(clipToNearPlane(face, -50.0f, out), 0);
}

TEST(NearPlaneClip, OneCornerBehindGivesAQuadrilateral)
{
    // Corner 2 is behind: (1, crossing 1→2, crossing 0→2, 0), each crossing measured from its
    // front end, t = (−50 − −100) / (−10 − −100) = 5/9.
    const Vector3 face[3] = {corner(0, 0, -100, 0, 0), corner(90, 0, -100, 201, 10), corner(0, 90, -10, 20, 101)};
    Vector3 out[MAX_CLIPPED_CORNERS];
    ASSERT_EQ(clipToNearPlane(face, -50.0f, out), 4);
    EXPECT_EQ(out[0].x, 90.0f);
    // x runs from 90 to 0 and y from 0 to 90, so at 5/9 they are 90 × 4/9 = 40 and 90 × 5/9 = 50.
    EXPECT_NEAR(out[1].x, 40.0f, 1e-4f);
    EXPECT_NEAR(out[1].y, 50.0f, 1e-4f);
    EXPECT_EQ(out[1].z, -50.0f);
    EXPECT_EQ(out[1].u, 100.0f);  // 201 − 181 × 5/9 = 100.4, truncated
    EXPECT_EQ(out[1].v, 60.0f);   // 10 + 91 × 5/9 = 60.6, truncated
    EXPECT_NEAR(out[2].x, 0.0f, 1e-4f);
    EXPECT_NEAR(out[2].y, 50.0f, 1e-4f);
    EXPECT_EQ(out[2].u, 11.0f);  // 20 × 5/9 = 11.1, truncated
    EXPECT_EQ(out[2].v, 56.0f);  // 101 × 5/9 = 56.1, truncated
    EXPECT_EQ(out[3].x, 0.0f);
}

TEST(NearPlaneClip, TwoCornersBehindGiveATriangle)
{
    // Only corner 1 is kept, and both crossings lie halfway: (−50 − −90) / (−10 − −90) = 0.5.
    const Vector3 face[3] = {corner(0, 0, -10), corner(0, 0, -90), corner(0, 0, -10)};
    Vector3 out[MAX_CLIPPED_CORNERS];
    ASSERT_EQ(clipToNearPlane(face, -50.0f, out), 3);
    EXPECT_EQ(out[0].z, -50.0f);  // crossing 0→1, entering
    EXPECT_EQ(out[1].z, -90.0f);  // corner 1
    EXPECT_EQ(out[2].z, -50.0f);  // crossing 1→2, leaving
}

TEST(NearPlaneClip, NaNDepthCountsAsInFront)
{
    // Any ordered comparison with NaN is false. With the NaN corner counted as in front, only
    // corner 1 is behind and the result has four corners; counted as behind, it would leave three.
    const Vector3 face[3] = {corner(0, 0, std::nanf("")), corner(1, 0, -10, 5, 5), corner(2, 0, -100)};
    Vector3 out[MAX_CLIPPED_CORNERS];
    const int n = clipToNearPlane(face, -50.0f, out);
    EXPECT_EQ(n, 4);
}

}  // namespace
