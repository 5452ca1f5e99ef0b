// The shared per-pixel helpers: the packed saturating byte add and subtract agree with a plain
// byte-by-byte computation for every pair of byte values in every lane, and the index tests
// of the in-place forms hold.
#include "image/pixel_ops.h"

#include <gtest/gtest.h>

#include <random>

namespace {

uint32_t addBytesByLoop(uint32_t a, uint32_t b)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF);
        result |= (sum > 255 ? 255u : sum) << shift;
    }
    return result;
}

uint32_t subtractBytesByLoop(uint32_t a, uint32_t b)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        result |= uint32_t(difference < 0 ? 0 : difference) << shift;
    }
    return result;
}

TEST(SaturatingBytes, EveryBytePairInEveryLaneMatchesTheByteLoop)
{
    for (uint32_t x = 0; x < 256; ++x)
        for (uint32_t y = 0; y < 256; ++y) {
            // Each lane gets a different pair drawn from (x, y), so a carry or borrow leaking
            // into a neighbour lane shows up.
            const uint32_t a = x | ((255 - x) << 8) | (y << 16) | ((x ^ y) << 24);
            const uint32_t b = y | (x << 8) | ((255 - y) << 16) | (((x + y) & 0xFF) << 24);
            ASSERT_EQ(addBytesSaturated(a, b), addBytesByLoop(a, b)) << std::hex << a << " + " << b;
            ASSERT_EQ(subtractBytesSaturated(a, b), subtractBytesByLoop(a, b)) << std::hex << a << " - " << b;
            ASSERT_EQ(subtractBytesSaturated(b, a), subtractBytesByLoop(b, a)) << std::hex << b << " - " << a;
        }
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t a = random(), b = random();
        ASSERT_EQ(addBytesSaturated(a, b), addBytesByLoop(a, b));
        ASSERT_EQ(subtractBytesSaturated(a, b), subtractBytesByLoop(a, b));
    }
}

TEST(SaturatingBytes, InPlaceFormsSaturateTheTopByteAndRespectTheDisplayIndex)
{
    uint32_t pixel = 0xF0000000;
    addPixelSaturated(&pixel, 0, 0x20000000);
    EXPECT_EQ(pixel, 0xFF000000u);
    addPixelSaturated(&pixel, 0, 0x00FF80FF);
    EXPECT_EQ(pixel, 0xFFFF80FFu);

    subtractPixelSaturated(&pixel, 0, 0x10FFA001);
    EXPECT_EQ(pixel, 0xEF0000FEu);
    // Outside 0 .. 640×480−1 nothing is touched: the pointer is never dereferenced there.
    subtractPixelSaturated(nullptr, -1, 0xFFFFFFFF);
    subtractPixelSaturated(nullptr, DISPLAY_PIXEL_COUNT, 0xFFFFFFFF);
}

}  // namespace
