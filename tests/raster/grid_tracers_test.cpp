// The plane and tunnel tracers: the view rotation, hand-worked hits, the level middle row, the
// rings of a tunnel seen from its axis, the shade range and its black near zone, and cameras in
// places the presentation never puts them (outside the tube or the planes).
#include "core/frame_geometry.h"
#include "raster/warp_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = FRAME_WIDTH;
constexpr int kHeight = FRAME_HEIGHT;
constexpr int kCx = 20;  // centre node of the 41 × 26 grid
constexpr int kCy = 13;

const GridNode& nodeAt(const WarpGrid& grid, int i, int j)
{
    return grid.nodes[i + j * grid.columns];
}

void expectAllNodesFiniteWithShadeInRange(const WarpGrid& grid)
{
    for (int n = 0; n < grid.nodeCount; ++n) {
        const GridNode& node = grid.nodes[n];
        ASSERT_TRUE(std::isfinite(node.u)) << "node " << n;
        ASSERT_TRUE(std::isfinite(node.v)) << "node " << n;
        ASSERT_GE(node.shade, 0.0f) << "node " << n;
        ASSERT_LE(node.shade, 63.0f) << "node " << n;
        // Everything stored is a whole number.
        ASSERT_EQ(node.u, std::trunc(node.u)) << "node " << n;
        ASSERT_EQ(node.v, std::trunc(node.v)) << "node " << n;
        ASSERT_EQ(node.shade, std::trunc(node.shade)) << "node " << n;
    }
}

TEST(RotateByAngles, QuarterTurnsAboutEachAxis)
{
    const float quarter = 1.57079637f;
    const struct {
        float alpha, beta, gamma;
        Vector3 in, out;
    } cases[] = {
        {0, 0, 0, Vector3(1, 2, 3), Vector3(1, 2, 3)},       {quarter, 0, 0, Vector3(0, 1, 0), Vector3(0, 0, -1)},
        {quarter, 0, 0, Vector3(0, 0, 1), Vector3(0, 1, 0)}, {0, quarter, 0, Vector3(0, 0, 1), Vector3(-1, 0, 0)},
        {0, quarter, 0, Vector3(1, 0, 0), Vector3(0, 0, 1)}, {0, 0, quarter, Vector3(1, 0, 0), Vector3(0, -1, 0)},
        {0, 0, quarter, Vector3(0, 1, 0), Vector3(1, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angles " << c.alpha << ", " << c.beta << ", " << c.gamma);
        const Vector3 r = rotateByAngles(c.in, c.alpha, c.beta, c.gamma);
        EXPECT_NEAR(r.x, c.out.x, 1e-6);
        EXPECT_NEAR(r.y, c.out.y, 1e-6);
        EXPECT_NEAR(r.z, c.out.z, 1e-6);
    }
}

TEST(RotateByAngles, KeepsLengthsAndRightAnglesForAnyAngles)
{
    // A wrong sign or a swapped entry in the matrix breaks one of these.
    const float angles[][3] = {{0.3f, -1.1f, 2.0f}, {2.5f, 0.7f, -0.4f}, {-3.0f, 1.4f, 0.9f}};
    for (const auto& a : angles) {
        const Vector3 x = rotateByAngles(Vector3(1, 0, 0), a[0], a[1], a[2]);
        const Vector3 y = rotateByAngles(Vector3(0, 1, 0), a[0], a[1], a[2]);
        const Vector3 z = rotateByAngles(Vector3(0, 0, 1), a[0], a[1], a[2]);
        EXPECT_NEAR(dot(x, x), 1.0f, 1e-5);
        EXPECT_NEAR(dot(y, y), 1.0f, 1e-5);
        EXPECT_NEAR(dot(z, z), 1.0f, 1e-5);
        EXPECT_NEAR(dot(x, y), 0.0f, 1e-5);
        EXPECT_NEAR(dot(y, z), 0.0f, 1e-5);
        // Right-handed: x × y = z.
        const Vector3 c = cross(x, y);
        EXPECT_NEAR(c.x, z.x, 1e-5);
        EXPECT_NEAR(c.y, z.y, 1e-5);
        EXPECT_NEAR(c.z, z.z, 1e-5);
    }
}

TEST(PlaneTracer, HandWorkedHitsAboveAndBelowTheCentre)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.focal = 1.0f;
    grid.planeDistance = 1000;
    grid.plane(Vector3(1.5f, 0.0f, 1.5f), Vector3(0, 0, 0));
    // Row below the centre: ray (0, 1, 1)/√2 meets y = +1000 at t = 1414.2, z = 1001.5.
    // Row above: ray (0, −1, 1)/√2 meets y = −1000 at the same distance.
    // Diagonal (1, 1, 1)/√3 meets y = +1000 at t = 1732.1, x = z = 1001.5.
    const struct {
        int i, j;
        float u, v, shade;
    } cases[] = {
        {kCx, kCy + 1, 0, 300, 35},  // u = trunc(1.5 × 0.3), v = trunc(1001.5 × 0.3)
        {kCx, kCy - 1, 0, 300, 35},  // shade = trunc(50000 / 1414.2)
        {kCx + 1, kCy + 1, 300, 300, 28},
        {kCx - 1, kCy - 1, -299, 300, 28},  // x = −998.5: truncation is toward zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "node " << c.i << ", " << c.j);
        const GridNode& node = nodeAt(grid, c.i, c.j);
        EXPECT_EQ(node.u, c.u);
        EXPECT_EQ(node.v, c.v);
        EXPECT_EQ(node.shade, c.shade);
    }
}

TEST(PlaneTracer, TheLevelMiddleRowHasNoHitAndStaysFinite)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.focal = 50.0f;
    grid.planeDistance = 100;
    grid.plane(Vector3(0, 0, 500.0f * 200), Vector3(0, 0, 0));
    // With level angles the centre row's rays have y exactly 0: they meet neither plane.
    for (int i = 0; i < grid.columns; ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i);
        const GridNode& node = nodeAt(grid, i, kCy);
        EXPECT_EQ(node.shade, 0.0f);
        EXPECT_EQ(node.u, 0.0f);
        EXPECT_EQ(node.v, 0.0f);
    }
    expectAllNodesFiniteWithShadeInRange(grid);
}

TEST(TunnelTracer, FromTheAxisRingsShareTheirDepthAndVFollowsTheAngle)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.focal = 10.0f;
    grid.tunnelRadius = 200;
    grid.tunnel(Vector3(0, 0, 100), Vector3(0, 0, 0));
    float previousU = 1.0e30f;
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(testing::Message() << "ring " << d);
        const GridNode& right = nodeAt(grid, kCx + d, kCy);
        const GridNode& left = nodeAt(grid, kCx - d, kCy);
        const GridNode& below = nodeAt(grid, kCx, kCy + d);
        const GridNode& above = nodeAt(grid, kCx, kCy - d);
        EXPECT_EQ(left.u, right.u);
        EXPECT_EQ(below.u, right.u);
        EXPECT_EQ(above.u, right.u);
        EXPECT_EQ(left.shade, right.shade);
        EXPECT_EQ(below.shade, right.shade);
        // Rays nearer the axis reach the wall further down the tube.
        EXPECT_LT(right.u, previousU);
        previousU = right.u;
        // v = |angle| × 256 / π, where π is rounded up to a float, so exact quarter and half
        // turns land just below 128 and 256.
        EXPECT_EQ(right.v, 0.0f);
        EXPECT_EQ(left.v, 255.0f);
        EXPECT_EQ(below.v, 127.0f);
        EXPECT_EQ(above.v, 127.0f);
        EXPECT_EQ(nodeAt(grid, kCx + d, kCy + d).v, 63.0f);
        EXPECT_EQ(nodeAt(grid, kCx - d, kCy - d).v, 191.0f);
    }
    // Ring 3: ray (0.3, 0, 1) normalised meets the wall at t ≈ 696: z ≈ 766.7, shade 28.
    EXPECT_EQ(nodeAt(grid, kCx + 3, kCy).u, 153.0f);
    EXPECT_EQ(nodeAt(grid, kCx + 3, kCy).shade, 28.0f);
    expectAllNodesFiniteWithShadeInRange(grid);
}

TEST(GridTracers, ShadeStaysInRangeAndNearHitsDrawBlack)
{
    struct Camera {
        bool tunnel;
        float focal;
        int distance;  // plane distance or tunnel radius
        Vector3 position, angles;
    };
    // Views like the presentation's, including its far travel along z.
    const Camera cameras[] = {
        {false, 30.0f, 650, Vector3(0, 120, 3000.0f * 17), Vector3(22, 0, -18)},
        {false, 50.0f, 100, Vector3(0, 0, 500.0f * 210), Vector3(0, 0, 0)},
        {false, 8.0f, 60, Vector3(10, -50, 0), Vector3(80, 30, 45)},
        {true, 70.0f, 200, Vector3(0, 140, 3000.0f * 147), Vector3(15, 0, -45)},
        {true, 30.0f, 200, Vector3(0, 0, 0), Vector3(90, 0, 0)},
        {true, 10.0f, 50, Vector3(30, -30, 0), Vector3(-40, 60, 10)},
    };
    for (const Camera& camera : cameras) {
        SCOPED_TRACE(testing::Message() << (camera.tunnel ? "tunnel" : "plane") << " focal " << camera.focal);
        WarpGrid grid = WarpGrid::create(kWidth, kHeight);
        grid.focal = camera.focal;
        if (camera.tunnel) {
            grid.tunnelRadius = camera.distance;
            grid.tunnel(camera.position, camera.angles);
        } else {
            grid.planeDistance = camera.distance;
            grid.plane(camera.position, camera.angles);
        }
        expectAllNodesFiniteWithShadeInRange(grid);

        // Pixel (8i, 8j) takes its node's grey exactly: 255 − 16 × shade, black from 16 on.
        grid.shaded = 1;
        std::vector<uint32_t> frame(kWidth * kHeight, 0xDEADBEEF);
        grid.draw(frame.data(), nullptr);
        for (int j = 0; j + 1 < grid.rows; ++j)
            for (int i = 0; i + 1 < grid.columns; ++i) {
                const float shade = nodeAt(grid, i, j).shade;
                const uint32_t grey = shade >= 16.0f ? 0u : 255u - uint32_t(shade) * 16u;
                ASSERT_EQ(frame[8 * j * kWidth + 8 * i], grey * 0x010101u) << "node " << i << ", " << j;
            }
    }
}

TEST(GridTracers, CamerasOutsideTheSurfacesStayFinite)
{
    std::vector<uint32_t> texture(256 * 256, 0x123456);
    std::vector<uint32_t> frame(kWidth * (kHeight + 8), 0xDEADBEEF);

    // Outside the tube many rays miss it (no real root): they get the miss values.
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.focal = 30.0f;
    grid.tunnelRadius = 200;
    grid.tunnel(Vector3(900, -300, 5000), Vector3(10, 20, 30));
    expectAllNodesFiniteWithShadeInRange(grid);
    int misses = 0;
    for (int n = 0; n < grid.nodeCount; ++n)
        if (grid.nodes[n].shade == 0.0f && grid.nodes[n].u == 0.0f && grid.nodes[n].v == 0.0f)
            ++misses;
    EXPECT_GT(misses, 0);
    grid.draw(frame.data(), texture.data());

    // Looking away from the tube: rays either miss it or meet it only behind the eye.
    grid.tunnel(Vector3(0, 1000, 0), Vector3(90, 0, 0));
    expectAllNodesFiniteWithShadeInRange(grid);
    for (int n = 0; n < grid.nodeCount; ++n)
        ASSERT_EQ(grid.nodes[n].shade, 0.0f) << "node " << n;

    // Above both planes: the upper plane lies behind every upward ray.
    grid.planeDistance = 650;
    grid.plane(Vector3(0, 2000, 0), Vector3(60, 0, 0));
    expectAllNodesFiniteWithShadeInRange(grid);
    for (int n = 0; n < grid.nodeCount; ++n)
        ASSERT_EQ(grid.nodes[n].shade, 0.0f) << "node " << n;
    grid.draw(frame.data(), texture.data());
    for (int x = 0; x < kWidth * 8; ++x)
        ASSERT_EQ(frame[kWidth * kHeight + x], 0xDEADBEEFu);
}

}  // namespace
