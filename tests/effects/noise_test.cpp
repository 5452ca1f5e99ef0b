// noise: one draw of the shared random sequence per pixel, last pixel first, masked by the colour.
#include "core/random.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NoiseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.setup(7, 5, 0xDEADBEEFu);
        resetDemoRand();
    }
    void TearDown() override { resetDemoRand(); }

    // The values the fill must use: the next `count` draws reduced modulo 255.
    static std::vector<uint32_t> nextDraws(int count)
    {
        std::vector<uint32_t> draws;
        for (int k = 0; k < count; ++k)
            draws.push_back(uint32_t(demoRand() % 255));
        return draws;
    }

    ImageSet set;
};

struct NoiseCase {
    uint32_t colour;
    uint32_t (*expected)(uint32_t r);
};

TEST_F(NoiseTest, EachPixelKeepsTheColourBitsItSharesWithItsDrawInReverseOrder)
{
    const NoiseCase cases[] = {
        // Grey speckle 0 .. 254: never white.
        {0x00FFFFFFu, [](uint32_t r) { return r * 0x010101u; }},
        // Colour 0 makes the image black.
        {0x00000000u, [](uint32_t) { return 0u; }},
        // Each channel its own mask; the colour's top byte plays no part.
        {0xFFF00F81u, [](uint32_t r) { return ((r & 0xF0u) << 16) | ((r & 0x0Fu) << 8) | (r & 0x81u); }},
    };
    const int count = 7 * 5;
    for (const NoiseCase& c : cases) {
        resetDemoRand();
        const std::vector<uint32_t> draws = nextDraws(count);
        resetDemoRand();
        set.noise(-1, c.colour);
        const uint32_t* pixels = set.pixels(-1);
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(pixels[count - 1 - k], c.expected(draws[k])) << std::hex << c.colour << std::dec << " draw " << k;
        // Exactly one draw per pixel: the sequence goes on right after the last one.
        const int next = demoRand();
        resetDemoRand();
        nextDraws(count);
        EXPECT_EQ(next, demoRand());
    }
}

TEST_F(NoiseTest, GreySpeckleCoversTheRangeBelowWhite)
{
    ImageSet big;
    big.setup(320, 200, 0);
    big.noise(-1, 0x00FFFFFFu);
    uint32_t highest = 0;
    for (int p = 0; p < 320 * 200; ++p) {
        const uint32_t v = big.pixels(-1)[p];
        ASSERT_EQ(v, (v & 0xFF) * 0x010101u) << "pixel " << p << " is not grey";
        highest = std::max(highest, v & 0xFF);
    }
    EXPECT_EQ(highest, 254u);
}

}  // namespace
