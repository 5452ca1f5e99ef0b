// ImageSet::blendTrail: the average is per channel without carries, passes repeat it, and the
// mix is always copied back into the source.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct TrailCase {
    uint32_t dest, src;
    int passes;
    uint32_t mixed;  // the destination afterwards, and the source too
};

TEST(BlendTrail, MixesPassesTimesAndHandsTheMixToTheSource)
{
    const TrailCase cases[] = {
        {0x123456, 0xABCDEF, 0, 0x123456},      // no pass: the source just takes the dest
        {0x000000, 0xFFFFFF, 1, 0x7F7F7F},      // low bits are dropped before adding
        {0x000000, 0xFFFFFF, 2, 0xBEBEBE},      // about three quarters source
        {0x01FF01, 0xFF01FF, 1, 0x7F7F7F},      // channels never carry into each other
        {0xFF000000, 0xFF808080, 1, 0x404040},  // top bytes are dropped
        {0x204060, 0x204060, 3, 0x204060},      // even channels are a fixed point
    };
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "dest " << c.dest << " src " << c.src << " passes " << c.passes);
        ImageSet set;
        set.setup(320, 200, c.dest);
        set.addBlank(320, 200, c.src);
        set.blendTrail(-1, 0, c.passes);
        for (int n = 0; n < 64000; ++n) {
            ASSERT_EQ(set.pixels(-1)[n], c.mixed) << "pixel " << n;
            ASSERT_EQ(set.pixels(0)[n], c.mixed) << "pixel " << n;
        }
    }
}

TEST(BlendTrail, UsesThePixelsOfEachPosition)
{
    ImageSet set;
    set.setup(4, 2, 0);
    set.addBlank(4, 2, 0);
    uint32_t* dest = set.pixels(-1);
    uint32_t* src = set.pixels(0);
    for (int n = 0; n < 8; ++n) {
        dest[n] = uint32_t(n) * 0x020202u;
        src[n] = uint32_t(n) * 0x101010u;
    }
    set.blendTrail(-1, 0, 1);
    for (int n = 0; n < 8; ++n) {
        const uint32_t expected = uint32_t(n) * 0x090909u;  // (2n + 16n) / 2 per channel
        EXPECT_EQ(dest[n], expected) << "pixel " << n;
        EXPECT_EQ(src[n], expected) << "pixel " << n;
    }
}

TEST(BlendTrail, ALargerSourceKeepsItsPixelsPastTheDestination)
{
    ImageSet set;
    set.setup(4, 2, 0);
    set.addBlank(4, 3, 0x404040);
    set.blendTrail(-1, 0, 1);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(set.pixels(0)[n], 0x202020u) << "pixel " << n;
    for (int n = 8; n < 12; ++n)
        EXPECT_EQ(set.pixels(0)[n], 0x404040u) << "pixel " << n;
}

}  // namespace
