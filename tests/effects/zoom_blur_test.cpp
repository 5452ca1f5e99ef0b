// ImageSet::zoomBlur: factor 0 is the identity, the outer frame is never touched while every
// other pixel is rewritten, a hand-worked smear on a small image, and factors outside 0 .. 1.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Seeded pixels, with the given top byte.
void fillSeeded(uint32_t* pixels, int count, uint32_t topByte)
{
    uint32_t state = 12345;
    for (int n = 0; n < count; ++n) {
        state = state * 1103515245u + 12345u;
        pixels[n] = (topByte << 24) | ((state >> 8) & 0xFFFFFFu);
    }
}

std::vector<uint32_t> snapshot(ImageSet& set, int index)
{
    return std::vector<uint32_t>(set.pixels(index), set.pixels(index) + set.pixelCount(index));
}

TEST(ZoomBlur, FactorZeroKeepsEveryColour)
{
    ImageSet set;
    set.setup(320, 200, 0);
    fillSeeded(set.pixels(-1), 64000, 0);
    const std::vector<uint32_t> before = snapshot(set, -1);
    set.zoomBlur(-1, 0.0f);
    EXPECT_EQ(snapshot(set, -1), before);
}

TEST(ZoomBlur, RewritesEveryPixelButTheOuterFrame)
{
    // Rewritten pixels lose their top byte, so 0xFF there marks a pixel left alone.
    for (float factor : {0.0f, 0.05f, 0.45f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "factor " << factor);
        ImageSet set;
        set.setup(320, 200, 0);
        fillSeeded(set.pixels(-1), 64000, 0xFF);
        const std::vector<uint32_t> before = snapshot(set, -1);
        set.zoomBlur(-1, factor);
        const uint32_t* p = set.pixels(-1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool frame = x == 0 || y == 0 || x == 319 || y == 199;
                if (frame)
                    ASSERT_EQ(p[y * 320 + x], before[y * 320 + x]) << "x " << x << " y " << y;
                else
                    ASSERT_EQ(p[y * 320 + x] >> 24, 0u) << "x " << x << " y " << y;
            }
    }
}

TEST(ZoomBlur, DragsColourOutwardFromTheCentre)
{
    // 6 × 4: centre (3, 2), only row pair 1 / 2 and columns 1 .. 4 are visited. With factor 0.5
    // pixel (4, 1) samples (3, 1), measured from column cx − 1 = 2.
    ImageSet set;
    set.setup(320, 200, 0);
    set.addBlank(6, 4, 0);
    uint32_t* p = set.pixels(0);
    p[1 * 6 + 3] = 0xC8C8C8;
    set.zoomBlur(0, 0.5f);
    std::vector<uint32_t> expected(24, 0);
    expected[1 * 6 + 3] = 0xC8C8C8;
    expected[1 * 6 + 4] = 0x646464;
    EXPECT_EQ(snapshot(set, 0), expected);
}

TEST(ZoomBlur, FactorsOutsideZeroToOneActAsTheNearestEnd)
{
    const struct {
        float given, actsAs;
    } cases[] = {{5.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.given);
        ImageSet set;
        set.setup(320, 200, 0);
        set.addBlank(320, 200, 0);
        fillSeeded(set.pixels(-1), 64000, 0);
        fillSeeded(set.pixels(0), 64000, 0);
        set.zoomBlur(-1, c.given);
        set.zoomBlur(0, c.actsAs);
        ASSERT_EQ(snapshot(set, -1), snapshot(set, 0));
    }
}

}  // namespace
