// The distortion grid: its size, what a draw covers, the undistorted reset in both modes, the
// generators that must leave the grid alone at zero strength, the swirl's centre on a node, and
// coordinates far outside the 16.16 range.
#include "core/frame_geometry.h"
#include "raster/warp_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = FRAME_WIDTH;
constexpr int kHeight = FRAME_HEIGHT;
constexpr uint32_t kSentinel = 0xDEADBEEF;

// A 256 × 256 texture whose every texel names its own position (never the sentinel).
std::vector<uint32_t> numberedTexture()
{
    std::vector<uint32_t> texture(256 * 256);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u)
            texture[v * 256 + u] = (uint32_t(v) << 8) | uint32_t(u);
    return texture;
}

uint32_t expectedTexel(int u, int v)
{
    return (uint32_t(v & 255) << 8) | uint32_t(u & 255);
}

// The frame plus a guard band of rows below it, all sentinel.
std::vector<uint32_t> guardedFrame(int extraRows)
{
    return std::vector<uint32_t>(kWidth * (kHeight + extraRows), kSentinel);
}

std::vector<GridNode> nodesOf(const WarpGrid& grid)
{
    return std::vector<GridNode>(grid.nodes, grid.nodes + grid.nodeCount);
}

void expectSameNodes(const std::vector<GridNode>& before, const WarpGrid& grid)
{
    for (int n = 0; n < grid.nodeCount; ++n) {
        ASSERT_EQ(before[n].u, grid.nodes[n].u) << "node " << n;
        ASSERT_EQ(before[n].v, grid.nodes[n].v) << "node " << n;
        ASSERT_EQ(before[n].shade, grid.nodes[n].shade) << "node " << n;
    }
}

TEST(WarpGrid, CreateHasOneNodePerEightPixelsPlusTheFarEdge)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    EXPECT_EQ(grid.columns, 41);
    EXPECT_EQ(grid.rows, 26);
    EXPECT_EQ(grid.nodeCount, 1066);
    ASSERT_NE(grid.nodes, nullptr);
    EXPECT_EQ(grid.focal, 0.0f);
    EXPECT_EQ(grid.planeDistance, 0);
    EXPECT_EQ(grid.tunnelRadius, 0);
    EXPECT_EQ(grid.shaded, 0);
    // Two grids never share nodes.
    WarpGrid other = WarpGrid::create(kWidth, kHeight);
    EXPECT_NE(other.nodes, grid.nodes);
}

TEST(WarpGrid, DrawWritesExactlyTheImageInBothModes)
{
    std::vector<uint32_t> texture = numberedTexture();
    for (uint8_t shaded : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(shaded ? "shaded" : "textured");
        WarpGrid grid = WarpGrid::create(kWidth, kHeight);
        grid.reset(0.0f, 0.0f);
        grid.ripple(0.5f, 1.0f, 1.0f);  // distorted, so the cells are not all alike
        grid.shaded = shaded;
        std::vector<uint32_t> frame = guardedFrame(8);
        grid.draw(frame.data(), texture.data());
        for (int y = 0; y < kHeight + 8; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = y < kHeight;
                ASSERT_EQ(frame[y * kWidth + x] != kSentinel, inside) << "x " << x << " y " << y;
            }
    }
}

TEST(WarpGrid, ResetShowsTheTextureScrolledByTheOffsets)
{
    std::vector<uint32_t> texture = numberedTexture();
    struct Case {
        float offsetU, offsetV;
        int shiftU, shiftV;  // texel at pixel (x, y) is (x + shiftU, y + shiftV) mod 256
    };
    // Offsets far past the 16.16 range (2^26 texels) must draw as their value mod 256 does.
    const Case cases[] = {
        {0.0f, 0.0f, 0, 0},
        {3.0f, -5.0f, 3, -5},
        {67108864.0f, -67108864.0f, 0, 0},
        {67108872.0f, -67108848.0f, 8, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offsets " << c.offsetU << ", " << c.offsetV);
        WarpGrid grid = WarpGrid::create(kWidth, kHeight);
        grid.reset(c.offsetU, c.offsetV);
        std::vector<uint32_t> frame = guardedFrame(0);
        grid.draw(frame.data(), texture.data());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(frame[y * kWidth + x], expectedTexel(x + c.shiftU, y + c.shiftV)) << "x " << x << " y " << y;
    }
}

TEST(WarpGrid, ShadedResetIsBlackAndShadeZeroIsWhite)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.reset(0.0f, 0.0f);
    grid.shaded = 1;
    std::vector<uint32_t> frame = guardedFrame(0);
    grid.draw(frame.data(), nullptr);
    for (int n = 0; n < kWidth * kHeight; ++n)
        ASSERT_EQ(frame[n], 0u) << "pixel " << n;

    // Shade 0 everywhere is the far end: white.
    for (int n = 0; n < grid.nodeCount; ++n)
        grid.nodes[n].shade = 0.0f;
    grid.draw(frame.data(), nullptr);
    for (int n = 0; n < kWidth * kHeight; ++n)
        ASSERT_EQ(frame[n], 0xFFFFFFu) << "pixel " << n;
}

TEST(WarpGrid, ShadesOutsideTheirRangeDrawAsTheNearestGrey)
{
    // 16 steps of grey per shade unit: 4 gives 255 − 64. Below 0 (or NaN) is white, far past
    // 16 is black; neither may leak into a neighbouring colour channel.
    const struct {
        float shade;
        uint32_t grey;
    } cases[] = {{4.0f, 0xBFBFBF}, {-3.0f, 0xFFFFFF}, {NAN, 0xFFFFFF}, {1.0e30f, 0x000000}, {INFINITY, 0x000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shade " << c.shade);
        WarpGrid grid = WarpGrid::create(kWidth, kHeight);
        grid.reset(0.0f, 0.0f);
        for (int n = 0; n < grid.nodeCount; ++n)
            grid.nodes[n].shade = c.shade;
        grid.shaded = 1;
        std::vector<uint32_t> frame = guardedFrame(0);
        grid.draw(frame.data(), nullptr);
        for (int n = 0; n < kWidth * kHeight; ++n)
            ASSERT_EQ(frame[n], c.grey) << "pixel " << n;
    }
}

TEST(WarpGrid, ZeroAmplitudeRippleAndWobbleChangeNothing)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.reset(12.5f, -7.25f);
    const std::vector<GridNode> before = nodesOf(grid);
    grid.ripple(0.7f, 3.0f, 0.0f);
    expectSameNodes(before, grid);
    grid.wobble(0.15f, 0.2f, 4.0f, 3.0f, 0.0f, 0.0f);
    expectSameNodes(before, grid);
}

TEST(WarpGrid, RipplePushesOutwardAndWobbleFollowsColumnsAndRows)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.reset(0.0f, 0.0f);
    const std::vector<GridNode> flat = nodesOf(grid);
    grid.ripple(0.5f, 0.0f, 1.0f);
    // (cos + 1) × amplitude is never negative, so every node moves away from the centre
    // (20.5, 13) or, on the centre row, keeps its v.
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i) {
            const int n = i + j * grid.columns;
            const float du = grid.nodes[n].u - flat[n].u;
            const float dv = grid.nodes[n].v - flat[n].v;
            ASSERT_GE(du * (i - 20.5f), 0.0f) << "node " << i << ", " << j;
            ASSERT_GE(dv * (j - 13.0f), 0.0f) << "node " << i << ", " << j;
            if (j == 13) {
                ASSERT_EQ(dv, 0.0f);
            }
        }

    grid.reset(0.0f, 0.0f);
    grid.wobble(0.15f, 0.2f, 4.0f, 3.0f, 15.0f, 6.0f);
    // u moves with the column only, v with the row only.
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i) {
            const int n = i + j * grid.columns;
            ASSERT_EQ(grid.nodes[n].u - flat[n].u, grid.nodes[i].u - flat[i].u);
            ASSERT_EQ(grid.nodes[n].v - flat[n].v, grid.nodes[j * grid.columns].v - flat[j * grid.columns].v);
        }
}

TEST(WarpGrid, SwirlCentreOnANodeAddsNothingThereAndStaysFinite)
{
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    SwirlCentres onNode;
    for (int k = 0; k < 3; ++k) {
        onNode.x[k] = 10.0f;
        onNode.y[k] = 5.0f;
    }
    grid.reset(0.0f, 0.0f);
    grid.swirlAbout(onNode, 1.3f);
    const GridNode& centre = grid.nodes[10 + 5 * grid.columns];
    EXPECT_EQ(centre.u, 80.0f);
    EXPECT_EQ(centre.v, 40.0f);
    for (int n = 0; n < grid.nodeCount; ++n) {
        ASSERT_TRUE(std::isfinite(grid.nodes[n].u)) << "node " << n;
        ASSERT_TRUE(std::isfinite(grid.nodes[n].v)) << "node " << n;
    }
    // Its neighbours are turned: one node to the right (dx = −1, dy = 0) moves by
    // (−cos t, −sin t) × 4 × 512.
    const GridNode& right = grid.nodes[11 + 5 * grid.columns];
    EXPECT_NEAR(right.u, 88.0 - std::cos(1.3) * 3 * 2048, 0.01);
    EXPECT_NEAR(right.v, 40.0 - std::sin(1.3) * 3 * 2048, 0.01);
}

TEST(WarpGrid, SwirlIsItsCentresAtThatTime)
{
    WarpGrid swirled = WarpGrid::create(kWidth, kHeight);
    WarpGrid stepwise = WarpGrid::create(kWidth, kHeight);
    for (float time : {0.0f, 2.5f, 113.0f}) {
        swirled.reset(0.0f, 0.0f);
        stepwise.reset(0.0f, 0.0f);
        swirled.swirl(time);
        stepwise.swirlAbout(stepwise.swirlCentres(time), time);
        expectSameNodes(nodesOf(stepwise), swirled);
    }
    // At time 0 the first centre sits at (25 / 320 × 46, 70 / 200 × 32).
    const SwirlCentres c = swirled.swirlCentres(0.0f);
    EXPECT_FLOAT_EQ(c.x[0], 3.59375f);
    EXPECT_FLOAT_EQ(c.y[0], 11.2f);
}

TEST(WarpGrid, NonFiniteAndHugeNodesDrawWithoutLeavingTheImage)
{
    std::vector<uint32_t> texture = numberedTexture();
    WarpGrid grid = WarpGrid::create(kWidth, kHeight);
    grid.reset(0.0f, 0.0f);
    const float wild[] = {NAN, INFINITY, -INFINITY, 3.0e38f, -3.0e38f, 2147483648.0f, 40000.0f, -40000.0f};
    for (int n = 0; n < grid.nodeCount; ++n) {
        grid.nodes[n].u = wild[n % 8];
        grid.nodes[n].v = wild[(n / 3) % 8];
    }
    std::vector<uint32_t> frame = guardedFrame(8);
    grid.draw(frame.data(), texture.data());
    for (int y = 0; y < kHeight + 8; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(frame[y * kWidth + x] != kSentinel, y < kHeight) << "x " << x << " y " << y;
}

}  // namespace
