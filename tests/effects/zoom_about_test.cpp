// ImageSet::zoomAbout and zoomQuadrant: scale 0 is the identity, a bright pixel moves toward
// the centre with its bilinear blend, the remembered tap for reads outside the buffer, and
// walks that reach past the buffer write nothing outside it.
#include "effects/zoom_quadrant.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kGuard = 0xDEADBEEF;

uint32_t grey(uint32_t level)
{
    return level * 0x010101u;
}

TEST(ZoomAbout, ScaleZeroKeepsEveryColour)
{
    ImageSet set;
    set.setup(320, 200, 0);
    uint32_t* p = set.pixels(-1);
    for (int n = 0; n < 64000; ++n)
        p[n] = (uint32_t(n) * 2654435761u) & 0xFFFFFFu;
    const std::vector<uint32_t> before(p, p + 64000);
    set.zoomAbout(-1, 160, 100, 0.0);
    EXPECT_EQ(std::vector<uint32_t>(p, p + 64000), before);
}

TEST(ZoomAbout, BrightPixelMovesTowardTheCentre)
{
    // k = 6554 (0.1 in 16.16). Pixel (169, 100) samples 169 + 0.9: 230 of the bright 170 and
    // 25 of the black 169; the bright pixel itself now samples black at 171 and 172.
    ImageSet set;
    set.setup(320, 200, 0);
    uint32_t* p = set.pixels(-1);
    p[100 * 320 + 170] = 0xFFFFFF;
    set.zoomAbout(-1, 160, 100, 0.1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t expected = (x == 169 && y == 100) ? grey(230) : 0u;
            ASSERT_EQ(p[y * 320 + x], expected) << "x " << x << " y " << y;
        }
}

TEST(ZoomQuadrant, TapsOutsideReadTheLastTapThatWasInside)
{
    // A 4 × 2 buffer, one row walked with scale 0.5. Pixel 3 samples column 4.5, past the edge:
    // all four of its taps read the last in-range tap, which was (2, 0), the up-left tap of
    // pixel 2 (not the nearest pixel, (3, 1)).
    std::vector<uint32_t> p = {grey(10), grey(20), grey(30), grey(40), grey(50), grey(60), grey(70), grey(80)};
    zoomQuadrant(p.data(), 4, 2, 0, 1, 4, 2, 0.5);
    const std::vector<uint32_t> expected = {grey(10), grey(20), grey(30), grey(40),
                                            grey(50), grey(65), grey(80), grey(30)};
    EXPECT_EQ(p, expected);
}

TEST(ZoomQuadrant, AFirstTapOutsideReadsTheNearestPixelInside)
{
    // The walk's corner lies left of the buffer, so the first pixel's sample (column 5) is
    // already outside; with no earlier tap, the nearest pixel, (3, 1), stands in and is
    // remembered for the rest of the walk.
    std::vector<uint32_t> p = {grey(10), grey(20), grey(30), grey(40), grey(50), grey(60), grey(70), grey(80)};
    zoomQuadrant(p.data(), 4, 2, -5, 1, 4, 2, 1.0);
    const std::vector<uint32_t> expected = {grey(10), grey(20), grey(30), grey(40),
                                            grey(80), grey(80), grey(80), grey(80)};
    EXPECT_EQ(p, expected);
}

TEST(ZoomQuadrant, WalksPastTheBufferWriteOnlyInsideIt)
{
    // 20 × 10 pixels between guard words; corners and scales far outside what fits.
    const int w = 20, h = 10, margin = 64;
    const struct {
        int x0, y0, x1, y1;
        double scale;
    } cases[] = {
        {0, 0, -30, -30, 0.3},    {19, 9, 60, 60, -0.4},    {-1, -1, 0, 0, 0.1},         {25, 4, 19, 0, 0.2},
        {10, 5, 1000, 1000, 2.5}, {10, 5, -1000, 20, -3.0}, {-100000, 3, 40, 8, 1.0e12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.x0 << ", " << c.y0 << " to " << c.x1 << ", " << c.y1);
        std::vector<uint32_t> storage(margin + w * h + margin, kGuard);
        uint32_t* p = storage.data() + margin;
        for (int n = 0; n < w * h; ++n)
            p[n] = grey(uint32_t(n));
        zoomQuadrant(p, w, h, c.x0, c.y0, c.x1, c.y1, c.scale);
        for (int n = 0; n < margin; ++n) {
            ASSERT_EQ(storage[n], kGuard);
            ASSERT_EQ(storage[margin + w * h + n], kGuard);
        }
    }
}

// zoomQuadrant works pairs of rows side by side wherever that cannot be seen; the bytes must be
// those of the strict walk order, for the presentation's small inward and outward scales (rows
// that feed on the row before), large ones (taps many columns or rows away), walks in all four
// directions, centres near and past the edges and buffers narrower than the lag.
TEST(ZoomQuadrant, RowPairsGiveTheBytesOfTheWalkOrder)
{
    const struct {
        int w, h;
    } sizes[] = {{320, 200}, {37, 23}, {5, 9}, {2, 2}};
    const double scales[] = {-0.005, 0.005, 0.02, -0.03, 0.1, 0.3, -0.4, 0.9, 2.5, -3.0, 40.0};
    uint32_t seed = 12345;
    for (const auto& size : sizes) {
        const int w = size.w, h = size.h;
        const int corners[][4] = {
            {w / 2, h / 2 - 1, w - 1, 0},
            {w / 2 - 1, h / 2 - 1, 0, 0},
            {w / 2, h / 2, w - 1, h - 1},
            {w / 2 - 1, h / 2, 0, h - 1},
            {1, 1, w - 1, h - 1},
            {w - 2, h - 2, 0, 0},
            {-3, h / 3, w + 5, -4},
            {w + 2, 2 * h / 3, -6, h + 3},
            // Walks that stop inside, so samples beyond their end (rows and columns not yet
            // rewritten) stay in the buffer.
            {w / 4, h / 4, w / 2, h / 2},
            {3 * w / 4, 3 * h / 4, w / 2, h / 2},
            {w / 4, 3 * h / 4, w / 2, h / 4},
        };
        for (double scale : scales) {
            for (const auto& c : corners) {
                std::vector<uint32_t> picture(size_t(w) * size_t(h));
                for (uint32_t& pixel : picture) {
                    seed = seed * 1664525u + 1013904223u;
                    pixel = seed;
                }
                std::vector<uint32_t> want = picture;
                zoomQuadrantInOrder(want.data(), w, h, c[0], c[1], c[2], c[3], scale);
                zoomQuadrant(picture.data(), w, h, c[0], c[1], c[2], c[3], scale);
                ASSERT_EQ(picture, want) << w << " x " << h << ", scale " << scale << ", corner " << c[0] << ", "
                                         << c[1] << " to " << c[2] << ", " << c[3];
            }
        }
    }
}

TEST(ZoomAbout, CentreOnTheEdgeOfTheImage)
{
    // Centres on or past the edges leave some quadrants empty; nothing breaks, and with scale
    // 0 the picture is unchanged.
    ImageSet set;
    set.setup(320, 200, 0);
    uint32_t* p = set.pixels(-1);
    for (int n = 0; n < 64000; ++n)
        p[n] = (uint32_t(n) * 40503u) & 0xFFFFFFu;
    const std::vector<uint32_t> before(p, p + 64000);
    for (int centre : {0, 319, 400, -50}) {
        set.zoomAbout(-1, centre, centre / 2, 0.0);
        ASSERT_EQ(std::vector<uint32_t>(p, p + 64000), before) << "centre " << centre;
    }
}

}  // namespace
