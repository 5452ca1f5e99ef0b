// drawLine and drawLineStride: the stepping order, end points, clipping, and agreement with the
// plain walk on seeded random lines.
#include "raster/line.h"

#include "raster_canvas.h"
#include "reference_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int, int>>;

TEST(DrawLine, WritesTheListedPixels)
{
    struct Case {
        int x0, y0, x1, y1;
        Points expected;
    };
    const Case cases[] = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},                  // y steps in the fourth iteration
        {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}}},                          // end point not written
        {0, 0, 3, 3, {{1, 0}, {2, 1}, {3, 2}}},                          // diagonal: minor steps every time
        {7, 9, 7, 9, {{8, 9}}},                                          // zero length writes (x0 + 1, y0)
        {-5, 10, 5, 10, {{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}}},  // cut at the border
        {10, 5, 6, 5, {{7, 5}, {8, 5}, {9, 5}, {10, 5}}},                // leftward: start written, end not
        {3, 4, 1, 0, {{3, 4}, {2, 3}, {2, 2}, {1, 1}}},                  // upward y-major, start written
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(320, 200);
        drawLine(canvas.data(), c.x0, c.y0, c.x1, c.y1, 0xAB00FF00);
        Points expected = c.expected;
        std::sort(expected.begin(), expected.end(),
                  [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(canvas.written(), expected) << c.x0 << "," << c.y0 << " → " << c.x1 << "," << c.y1;
    }
}

TEST(DrawLine, ColourIsStoredUnchanged)
{
    RasterCanvas canvas(320, 200);
    drawLine(canvas.data(), 0, 0, 2, 0, 0xAB00FF00);
    EXPECT_EQ(canvas.at(0, 0), 0xAB00FF00u);
}

TEST(DrawLineStride, UsesTheStrideButClipsTo320By200)
{
    RasterCanvas canvas(640, 260);
    drawLineStride(canvas.data(), 10, 199, 10, 205, 640, 0x123456);
    EXPECT_EQ(canvas.written(), (Points{{10, 199}}));

    RasterCanvas wide(640, 200);
    drawLineStride(wide.data(), 300, 20, 340, 20, 640, 0x123456);
    EXPECT_EQ(wide.countInRow(20), 20);  // columns 300 .. 319, not beyond 320
}

TEST(DrawLine, MatchesPlainWalk)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> xs(-700, 1000), ys(-500, 700), near(-3, 3);
    for (int i = 0; i < 3000; ++i) {
        int x0 = xs(random), y0 = ys(random), x1 = xs(random), y1 = ys(random);
        if (i % 4 == 0) {
            x1 = x0 + near(random);
            y1 = y0 + near(random);
        }  // short and diagonal
        if (i % 7 == 0) {
            x1 = x0 + (y1 - y0);
        }  // exact diagonals
        RasterCanvas engine(400, 200), reference(400, 200);
        drawLineStride(engine.data(), x0, y0, x1, y1, 400, 0x00FF00FF);
        referenceLine(reference.data(), x0, y0, x1, y1, 400, 0x00FF00FF);
        ASSERT_EQ(engine.pixels, reference.pixels) << x0 << "," << y0 << " → " << x1 << "," << y1;
    }
}

// Horizontal and vertical lines run without the error term: both directions, cut at either
// border or both, and on a row or column outside the area.
TEST(DrawLine, StraightLinesMatchPlainWalk)
{
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {10, 50, 60, 50},   {60, 50, 10, 50}, {-40, 0, 400, 0}, {400, 199, -40, 199}, {10, 200, 60, 200},
        {10, -1, 60, -1},   {5, 10, 5, 90},   {5, 90, 5, 10},   {319, -30, 319, 260}, {0, 260, 0, -30},
        {320, 10, 320, 90}, {-1, 90, -1, 10}, {100, 0, 101, 0}, {100, 5, 100, 4},
    };
    for (const Case& c : cases) {
        RasterCanvas engine(400, 200), reference(400, 200);
        drawLineStride(engine.data(), c.x0, c.y0, c.x1, c.y1, 400, 0x00FF00FF);
        referenceLine(reference.data(), c.x0, c.y0, c.x1, c.y1, 400, 0x00FF00FF);
        EXPECT_EQ(engine.pixels, reference.pixels) << c.x0 << "," << c.y0 << " → " << c.x1 << "," << c.y1;
    }
}

// End points anywhere in the int range: only pixels of the working area are written, and the
// walk does not visit the billions of steps outside it.
TEST(DrawLine, ExtremeEndPointsAreSafe)
{
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {INT_MIN, 100, INT_MAX, 100},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {160, INT_MAX, 160, INT_MIN},
        {-1000000, 50, 100, 50},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(320, 260);
        drawLine(canvas.data(), c.x0, c.y0, c.x1, c.y1, 1);
        for (int y = 200; y < 260; ++y)
            ASSERT_EQ(canvas.countInRow(y), 0);
    }
    RasterCanvas canvas(320, 200);
    drawLine(canvas.data(), INT_MIN, 100, INT_MAX, 100, 1);
    EXPECT_EQ(canvas.countInRow(100), 320);
    RasterCanvas left(320, 200);
    drawLine(left.data(), -1000000, 50, 100, 50, 1);
    EXPECT_EQ(left.written().size(), 100u);
}

}  // namespace
