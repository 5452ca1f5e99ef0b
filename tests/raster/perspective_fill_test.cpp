// The perspective-correct filler: placement (+0.5, written one column to the right), the
// perspective division, clipping, rejected inputs, and agreement with the step-by-step reference.
#include "raster/triangle_fill.h"

#include "raster_canvas.h"
#include "reference_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// At constant depth the mapping is affine: with u = x and v = y at the corners, the pixel in
// column c, row r shows texel (c − 1, r): the half-pixel placement and the pre-steps sample
// each pixel at its centre, and the pixel is written one column to the right.
TEST(PerspectiveFill, ConstantDepthQuadHalfShowsTexelsShiftedByOneColumn)
{
    const std::vector<uint32_t> texture = addressTexture();
    RasterCanvas canvas(320, 260);
    fillTrianglePerspective(canvas.data(), 0, 0, 1, 256, 0, 1, 0, 256, 1, 0, 0, 256, 0, 0, 256, texture.data());
    for (int r = 0; r < 200; ++r) {
        ASSERT_EQ(canvas.at(0, r), UNTOUCHED) << r;
        for (int c = 1; c <= 256 - r; ++c)
            ASSERT_EQ(canvas.at(c, r), texture[r * 256 + c - 1]) << c << "," << r;
        ASSERT_EQ(canvas.at(256 - r + 1, r), UNTOUCHED) << r;
    }
    for (int r = 200; r < 260; ++r)
        ASSERT_EQ(canvas.countInRow(r), 0) << r;
}

// A floor receding from the viewer: 1/z and v/z are linear on the screen, v itself is not.
// Near edge at screen y 0 (z = −1), far corner at y 100 (z = −4), v from 0 to 200. Row r is
// sampled half a row below its centre (placement + pre-step), at τ = (r + 0.5) / 100.
TEST(PerspectiveFill, DividesByDepthPerPixel)
{
    const std::vector<uint32_t> texture = addressTexture();
    RasterCanvas canvas(320, 200);
    fillTrianglePerspective(canvas.data(), 10, 0, -1, 200, 0, -1, 10, 100, -4, 0, 0, 190, 0, 0, 200, texture.data());
    for (int row : {5, 30, 60, 90}) {
        const double tau = (row + 0.5) / 100.0;
        const double w = -1.0 + 0.75 * tau;      // 1/z
        const double t = tau * (200.0 * -0.25);  // v/z
        const int expectedRow = static_cast<int>(t / w);
        const uint32_t texel = canvas.at(12, row);
        ASSERT_NE(texel, UNTOUCHED) << row;
        EXPECT_NEAR(static_cast<int>((texel >> 8) & 255), expectedRow, 1) << row;
        EXPECT_GT(std::abs(expectedRow - 2 * row), 5) << "not an affine ramp at row " << row;
    }
}

TEST(PerspectiveFill, UnusableInputsDrawNothing)
{
    const std::vector<uint32_t> texture = addressTexture();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float x0, y0, z0;
    };
    const Case cases[] = {
        {"depth 0", 10, 10, 0.0f},  {"NaN x", nan, 10, -5.0f},     {"infinite y", 10, -inf, -5.0f},
        {"NaN depth", 10, 10, nan}, {"huge x", 3.0e9f, 10, -5.0f},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(320, 200);
        fillTrianglePerspective(canvas.data(), c.x0, c.y0, c.z0, 300, 20, -5, 40, 190, -5, 0, 0, 255, 0, 0, 255,
                                texture.data());
        EXPECT_TRUE(canvas.untouched()) << c.what;
    }
}

// Seeded random triangles, many partly off the working area, against the reference that
// divides and tests every column of every row.
TEST(PerspectiveFill, MatchesStepByStepReference)
{
    std::mt19937 random(77);
    std::uniform_real_distribution<float> xs(-200.0f, 520.0f), ys(-120.0f, 320.0f);
    std::uniform_real_distribution<float> zs(-600.0f, -20.0f), uvs(-300.0f, 700.0f);
    const std::vector<uint32_t> texture = addressTexture();
    for (int i = 0; i < 300; ++i) {
        float v[15];
        for (int k = 0; k < 9; k += 3) {
            // Whole-pixel positions like the renderer's, and now and then fractional ones.
            v[k] = i % 3 ? std::floor(xs(random)) : xs(random);
            v[k + 1] = i % 3 ? std::floor(ys(random)) : ys(random);
            v[k + 2] = zs(random);
        }
        for (int k = 9; k < 15; ++k)
            v[k] = uvs(random);
        RasterCanvas engine(320, 200), reference(320, 200);
        fillTrianglePerspective(engine.data(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                                v[12], v[13], v[14], texture.data());
        referencePerspective(reference.data(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                             v[12], v[13], v[14], texture.data());
        ASSERT_EQ(engine.pixels, reference.pixels) << i;
    }
}

}  // namespace
