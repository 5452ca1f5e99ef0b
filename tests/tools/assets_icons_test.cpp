// The desktop icons' scaling: each size repeats or averages the emblem's pixels (alpha-weighted,
// so a transparent rim adds no dark fringe), and an emblem that cannot give every size is named
// with the reason.
#include "tools/assets/icons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace assets;

constexpr uint32_t OPAQUE_RED = 0xFFFF0000;
constexpr uint32_t CLEAR_BLUE = 0x000000FF;
constexpr uint32_t OPAQUE_GREY = 0xFF808080;

// A 32×32 emblem of 2×2 blocks: the top half's blocks hold two opaque red and two clear blue
// pixels (red left, blue right), the bottom half is opaque grey.
std::vector<uint32_t> blockEmblem()
{
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[size_t(y) * 32 + x] = y >= 16 ? OPAQUE_GREY : (x % 2 == 0 ? OPAQUE_RED : CLEAR_BLUE);
    return pixels;
}

TEST(AssetIcons, RepeatOrAverageTheEmblemForEverySize)
{
    const std::vector<uint32_t> emblem = blockEmblem();

    // 16: each pixel averages one block. Alpha (255 + 255 + 0 + 0) / 4 rounds to 128; the
    // colour weighs only the opaque pixels, so the red stays pure red, with no blue in it.
    const std::vector<uint32_t> small = iconPixels(emblem, 32, 16);
    ASSERT_EQ(small.size(), 16u * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(small[size_t(y) * 16 + x], y >= 8 ? OPAQUE_GREY : 0x80FF0000u) << x << "," << y;

    // 32 averages single pixels: the emblem, a fully transparent pixel written as 0.
    const std::vector<uint32_t> same = iconPixels(emblem, 32, 32);
    ASSERT_EQ(same.size(), 32u * 32);
    for (size_t i = 0; i < same.size(); ++i)
        ASSERT_EQ(same[i], emblem[i] >> 24 == 0 ? 0u : emblem[i]) << i;

    // 64 and 128 repeat each pixel, colour and alpha as they are, in a 2×2 or 4×4 square.
    for (int size : {64, 128}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> large = iconPixels(emblem, 32, size);
        ASSERT_EQ(large.size(), size_t(size) * size);
        const int factor = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(large[size_t(y) * size + x], emblem[size_t(y / factor) * 32 + x / factor]) << x << "," << y;
    }
}

TEST(AssetIcons, AnEmblemThatCannotGiveEverySizeIsNamed)
{
    struct Case {
        int width, height;
        const char* problem;  // empty: it fits
    };
    const Case cases[] = {
        {64, 64, ""},
        {32, 32, ""},
        {256, 256, ""},
        {32, 16, "32x16 is not a square whose side divides or is divided by 16"},
        {24, 24, "24x24 is not a square whose side divides or is divided by 16"},
        {48, 48, "48x48 is not a square whose side divides or is divided by 32"},
        {0, 0, "0x0 is not a square whose side divides or is divided by 16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconSizeProblem(c.width, c.height), c.problem) << c.width << "x" << c.height;
}

}  // namespace
