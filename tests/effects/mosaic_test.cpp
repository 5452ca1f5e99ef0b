// ImageSet::mosaic: block 1 is a copy without top bytes, full blocks average with truncation,
// and a block size that does not divide the image cuts the edge blocks at the edge, averaging
// and writing only inside.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kGuard = 0xDEADBEEF;

// A destination image whose pixels sit between guard words, so writes past either end show.
struct GuardedCanvas {
    std::vector<uint32_t> storage;
    int margin;

    GuardedCanvas(ImageSet& set, int width, int height, int guardWords = 1024)
        : storage(guardWords + width * height + guardWords, kGuard), margin(guardWords)
    {
        set.canvas.pixels = storage.data() + margin;
    }

    void expectGuardsIntact(int pixelCount) const
    {
        for (int n = 0; n < margin; ++n) {
            ASSERT_EQ(storage[n], kGuard) << "before, word " << n;
            ASSERT_EQ(storage[margin + pixelCount + n], kGuard) << "after, word " << n;
        }
    }
};

uint32_t seededPixel(int n)
{
    return (uint32_t(n) * 2654435761u) ^ 0x5A000000u;
}

TEST(Mosaic, BlockOneCopiesWithTopBytesCleared)
{
    ImageSet set;
    set.setup(320, 200, 0);
    set.addBlank(320, 200, 0);
    for (int n = 0; n < 64000; ++n)
        set.pixels(0)[n] = seededPixel(n);
    set.mosaic(-1, 0, 1);
    for (int n = 0; n < 64000; ++n)
        ASSERT_EQ(set.pixels(-1)[n], seededPixel(n) & 0xFFFFFFu) << "pixel " << n;
}

TEST(Mosaic, FullBlocksTakeTheTruncatedMean)
{
    // 4 × 2 in 2 × 2 blocks: left block channels 1, 2, 3, 5 (mean 2.75 → 2); right block
    // red 255 × 3 + 0 (191.25 → 191), green 10 each, blue 0.
    ImageSet set;
    set.setup(4, 2, 0);
    set.addBlank(4, 2, 0);
    uint32_t* src = set.pixels(0);
    const uint32_t pixels[8] = {0x010101, 0x020202, 0xFF0A00, 0xFF0A00, 0x030303, 0x050505, 0xFF0A00, 0x000A00};
    for (int n = 0; n < 8; ++n)
        src[n] = pixels[n];
    set.mosaic(-1, 0, 2);
    const std::vector<uint32_t> expected = {0x020202, 0x020202, 0xBF0A00, 0xBF0A00,
                                            0x020202, 0x020202, 0xBF0A00, 0xBF0A00};
    EXPECT_EQ(std::vector<uint32_t>(set.pixels(-1), set.pixels(-1) + 8), expected);
}

// Blocks of up to 256 pixels and larger ones, over saturated white and over seeded pixels: each
// channel's mean is that of its own bytes, however full the sums get.
TEST(Mosaic, BlockMeansHoldForSaturatedAndLargeBlocks)
{
    for (int block : {2, 3, 5, 7, 11, 15, 16, 17, 40})
        for (bool white : {true, false}) {
            ImageSet set;
            set.setup(80, 48, 0);
            set.addBlank(80, 48, 0);
            for (int n = 0; n < 80 * 48; ++n)
                set.pixels(0)[n] = white ? 0xFFFFFFFFu : seededPixel(n);
            set.mosaic(-1, 0, block);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 80; ++x) {
                    const int bx = x / block * block, by = y / block * block;
                    uint32_t sums[3] = {0, 0, 0};
                    uint32_t count = 0;
                    for (int v = by; v < std::min(by + block, 48); ++v)
                        for (int u = bx; u < std::min(bx + block, 80); ++u, ++count)
                            for (int c = 0; c < 3; ++c)
                                sums[c] += (set.pixels(0)[v * 80 + u] >> (8 * c)) & 0xFF;
                    const uint32_t expected = (sums[2] / count) << 16 | (sums[1] / count) << 8 | sums[0] / count;
                    ASSERT_EQ(set.pixels(-1)[y * 80 + x], expected)
                        << "block " << block << (white ? " white" : " seeded") << " at " << x << ", " << y;
                }
        }
}

TEST(Mosaic, BlocksThatDoNotDivideTheImageAreCutAtTheEdges)
{
    // 320 × 200 in blocks of 3 leaves a last column of blocks 2 wide (318, 319) and a last row
    // of blocks 2 tall (198, 199). Each block averages only what lies inside.
    ImageSet set;
    set.setup(320, 200, 0);
    set.addBlank(320, 200, 0);
    uint32_t* src = set.pixels(0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            src[y * 320 + x] = uint32_t(x % 3 + 3 * (y % 3));  // blue 0 .. 8 in every full block
    src[198 * 320 + 318] = 10;                                 // the corner block: 10, 20, 30, 40 → 25
    src[198 * 320 + 319] = 20;
    src[199 * 320 + 318] = 30;
    src[199 * 320 + 319] = 40;
    GuardedCanvas canvas(set, 320, 200);
    set.mosaic(-1, 0, 3);
    canvas.expectGuardsIntact(64000);
    const uint32_t* out = set.pixels(-1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Full blocks: (0 + 1 + ... + 8) / 9 = 4. Last column (x mod 3 of 0, 1):
            // 21 / 6 → 3. Last row (y mod 3 of 0, 1): 15 / 6 → 2.
            uint32_t expected = 4;
            if (x >= 318 && y >= 198)
                expected = 25;
            else if (x >= 318)
                expected = 3;
            else if (y >= 198)
                expected = 2;
            ASSERT_EQ(out[y * 320 + x], expected) << "x " << x << " y " << y;
        }
}

}  // namespace
