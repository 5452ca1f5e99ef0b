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
