// Perspective scale, both projections, the saturating truncation and the depth comparison.
#include "math/projection.h"
#include "math/trunc_to_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

TEST(PerspectiveScale, MatchesKnownFieldsOfView)
{
    // Both values fit 320 / tan(angle / 2), with the angle in degrees: 320 / tan 30° is 554.256
    // and 320 / tan 60° is 184.752.
    EXPECT_NEAR(perspectiveScale(60), 554.256f, 0.001f);
    EXPECT_NEAR(perspectiveScale(120), 184.752f, 0.001f);
}

TEST(ProjectByFieldOfView, TruncatesTowardZero)
{
    // The divide keeps the sign of z, so with z negative a positive x or y ends up below the
    // centre value: 160 + 10 * 554.256 / -100 is 104.57.
    Vector3 p(10.0f, 10.0f, -100.0f);
    p.u = 12.9f;
    p.v = -3.7f;
    const ScreenVertex s = projectByFieldOfView(p, perspectiveScale(60), 160, 100);
    EXPECT_EQ(s.x, 104);  // 104.57
    EXPECT_EQ(s.y, 44);   // 44.57
    EXPECT_EQ(s.z, -100);
    EXPECT_EQ(s.u, 12);
    // Flooring or rounding to nearest would give -4; dropping the fraction gives -3.
    EXPECT_EQ(s.v, -3);
}

TEST(ProjectByFieldOfView, BlownUpPointsSaturate)
{
    const float inf = std::numeric_limits<float>::infinity();
    const ScreenVertex atEye = projectByFieldOfView(Vector3(10.0f, -10.0f, -0.0f), 554.0f, 160, 100);
    EXPECT_EQ(atEye.x, INT_MIN);  // 5540 / −0 is −∞
    EXPECT_EQ(atEye.y, INT_MAX);
    // Infinity over infinity is NaN, which has no sign to pick a limit by; it must come out as
    // INT_MIN.
    const ScreenVertex nan = projectByFieldOfView(Vector3(inf, 0.0f, inf), 554.0f, 160, 100);
    EXPECT_EQ(nan.x, INT_MIN);
}

TEST(ProjectByDistance, ScalesByEyeDistance)
{
    const ScreenVertex s = projectByDistance(Vector3(10.0f, 0.0f, 0.0f), 128.0f, 160, 100);
    EXPECT_EQ(s.x, 170);
    EXPECT_EQ(s.y, 100);
    // The expected values fit a factor of 128 / (128 - z): 1 at z = 0, but 128 / 256 at z = -128,
    // which halves the offset of 10 to 5.
    const ScreenVertex far = projectByDistance(Vector3(10.0f, -10.0f, -128.0f), 128.0f, 160, 100);
    EXPECT_EQ(far.x, 165);
    EXPECT_EQ(far.y, 95);
}

TEST(TruncToInt, TruncatesInRangeAndSaturatesOutside)
{
    struct Case {
        float in;
        int out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Floats just below 2^31 are 128 apart, so 2147483520 is the largest that fits an int. The
    // next one is one past INT_MAX and must saturate, while -2147483648 is INT_MIN exactly.
    const Case cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},
        {2147483648.0f, INT_MAX},
        {-2147483648.0f, INT_MIN},
        {-3e9f, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {nan, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(truncToInt(c.in), c.out) << c.in;
}

TEST(CompareDepth, OrdersAscendingAndTreatsNaNAsSmaller)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0}, {1.0f, 2.0f, -1}, {2.0f, 1.0f, 1}, {nan, 1.0f, -1}, {1.0f, nan, -1}, {nan, nan, -1},
    };
    for (const Case& c : cases) {
        // The triangle numbers differ, yet equal depths must still give 0: the number is no
        // tie-breaker.
        const DepthKey a{0, c.a}, b{1, c.b};
        EXPECT_EQ(compareDepth(&a, &b), c.expected) << c.a << " vs " << c.b;
    }

    DepthKey keys[] = {{0, -5.0f}, {1, -300.0f}, {2, 7.5f}, {3, -20.0f}};
    // qsort moves whole keys, so each triangle number travels with its depth.
    std::qsort(keys, 4, sizeof(DepthKey), compareDepth);
    EXPECT_EQ(keys[0].triangle, 1);
    EXPECT_EQ(keys[1].triangle, 3);
    EXPECT_EQ(keys[2].triangle, 0);
    EXPECT_EQ(keys[3].triangle, 2);
}

}  // namespace
