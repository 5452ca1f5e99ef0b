// drawSpriteScaled: coverage for growing and shrinking, sampling by float sums, red and blue
// exchanged, the linear wrap, and sizes that leave nothing to draw.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Canvas 320 × 200 in black and a sprite 0 in BLEND_ADD filled with `fill`.
struct ScaledScene {
    ImageSet set;

    ScaledScene(int spriteWidth, int spriteHeight, uint32_t fill, int width = 320, int height = 200)
    {
        set.setup(width, height, 0);
        set.addBlank(spriteWidth, spriteHeight, fill);
        set.setBlendMode(0, BLEND_ADD);
    }

    uint32_t at(int x, int y) { return set.pixels(-1)[y * set.width(-1) + x]; }

    // Bounding box and count of the pixels that are not black.
    struct Coverage {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    };
    Coverage coverage()
    {
        Coverage c;
        for (int y = 0; y < set.height(-1); ++y)
            for (int x = 0; x < set.width(-1); ++x)
                if (at(x, y) != 0) {
                    c.left = std::min(c.left, x);
                    c.top = std::min(c.top, y);
                    c.right = std::max(c.right, x);
                    c.bottom = std::max(c.bottom, y);
                    c.count += 1;
                }
        return c;
    }
};

struct CoverageCase {
    int grow;
    int left, top, size;
};

TEST(DrawSpriteScaled, GrowStretchesAboutTheUnstretchedPosition)
{
    const CoverageCase cases[] = {
        {0, 100, 50, 64},    // unscaled at (x, y)
        {20, 90, 40, 84},    // 84 × 84, 10 up and left
        {-20, 110, 60, 44},  // 44 × 44, 10 down and right
        {21, 90, 40, 85},    // an odd grow moves by its truncated half
        {-21, 110, 60, 43},
    };
    for (const CoverageCase& c : cases) {
        ScaledScene scene(64, 64, 0x00010101u);
        scene.set.drawSpriteScaled(-1, 0, 100, 50, c.grow, 255);
        ScaledScene::Coverage got = scene.coverage();
        EXPECT_EQ(got.left, c.left) << "grow " << c.grow;
        EXPECT_EQ(got.top, c.top) << "grow " << c.grow;
        EXPECT_EQ(got.right, c.left + c.size - 1) << "grow " << c.grow;
        EXPECT_EQ(got.bottom, c.top + c.size - 1) << "grow " << c.grow;
        EXPECT_EQ(got.count, c.size * c.size) << "grow " << c.grow;
    }
}

TEST(DrawSpriteScaled, GrowZeroCopiesTheSpriteWithRedAndBlueExchanged)
{
    ScaledScene scene(3, 2, 0);
    const uint32_t sprite[] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00123456u, 0xFF000000u, 0x00010203u};
    std::copy(sprite, sprite + 6, scene.set.pixels(0));
    scene.set.drawSpriteScaled(-1, 0, 5, 7, 0, 255);
    const uint32_t expected[] = {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0x00563412u, 0u, 0x00030201u};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.at(5 + i, 7 + j), expected[j * 3 + i]) << i << "," << j;
}

TEST(DrawSpriteScaled, IntensityLowersTheExchangedBytes)
{
    struct Case {
        int intensity;
        uint32_t expected;
    };
    // Pure red becomes blue, lowered by 255 − intensity; above 255 counts as 255.
    for (Case c : {Case{255, 0x000000FFu}, Case{400, 0x000000FFu}, Case{200, 0x000000C8u}, Case{0, 0u}}) {
        ScaledScene scene(4, 4, 0x00FF0000u);
        scene.set.drawSpriteScaled(-1, 0, 10, 10, 0, c.intensity);
        EXPECT_EQ(scene.at(11, 11), c.expected) << "intensity " << c.intensity;
    }
}

TEST(DrawSpriteScaled, SampledColumnsFollowTheFloatSumNotTheProduct)
{
    // A 2 × 2 sprite grown by 22: the summed steps 1/12 stay below 1 for 13 columns (a product
    // j·step would switch at column 12). Source column 0 shows as red 1, column 1 as red 2, and
    // rows the same way in the green byte.
    ScaledScene scene(2, 2, 0);
    const uint32_t sprite[] = {0x00000001u, 0x00000002u, 0x00000101u, 0x00000102u};
    std::copy(sprite, sprite + 4, scene.set.pixels(0));
    scene.set.drawSpriteScaled(-1, 0, 100, 100, 22, 255);
    for (int j = 0; j < 24; ++j) {
        const uint32_t column = j < 13 ? 0x010000u : 0x020000u;
        const uint32_t row = j < 13 ? 0u : 0x000100u;
        EXPECT_EQ(scene.at(89 + j, 89), column) << "column " << j;
        EXPECT_EQ(scene.at(89, 89 + j), 0x010000u | row) << "row " << j;
    }
}

TEST(DrawSpriteScaled, PastTheRightEdgeContinuesOnTheNextRow)
{
    ScaledScene scene(2, 1, 0x00000001u, 4, 3);
    scene.set.drawSpriteScaled(-1, 0, 3, 1, 0, 255);
    const std::vector<uint32_t> expected = {
        0, 0, 0, 0, 0, 0, 0, 0x010000u, 0x010000u, 0, 0, 0,
    };
    const uint32_t* canvas = scene.set.pixels(-1);
    EXPECT_EQ(std::vector<uint32_t>(canvas, canvas + 12), expected);
}

TEST(DrawSpriteScaled, DrawsNothingWhenShrunkToNothingOrNotAdditive)
{
    for (int grow : {-64, -65, -1000}) {
        ScaledScene scene(64, 64, 0x00FFFFFFu);
        scene.set.drawSpriteScaled(-1, 0, 100, 50, grow, 255);
        EXPECT_EQ(scene.coverage().count, 0) << "grow " << grow;
    }
    // Wider than tall: the height vanishes first.
    ScaledScene wide(10, 4, 0x00FFFFFFu);
    wide.set.drawSpriteScaled(-1, 0, 100, 50, -4, 255);
    EXPECT_EQ(wide.coverage().count, 0);

    for (int mode : {BLEND_OPAQUE, BLEND_COLOUR_KEY, BLEND_ALPHA, BLEND_SUBTRACT}) {
        ScaledScene scene(8, 8, 0xFFFFFFFFu);
        scene.set.setBlendMode(0, mode);
        scene.set.drawSpriteScaled(-1, 0, 10, 10, 4, 255);
        EXPECT_EQ(scene.coverage().count, 0) << "mode " << mode;
    }
}

TEST(DrawSpriteScaled, AHugeGrowReadsOnlyTheSpritesOwnPixels)
{
    // Summing 8194 steps of 2/8194 in floats creeps up to 2.0, one column past the sprite; the
    // sample stays on the last column. Only the blue byte is set in the sprite, so every drawn
    // pixel is red only, however often the wrapped rows add onto it.
    ScaledScene scene(2, 1, 0x00000001u, 64, 16);
    scene.set.drawSpriteScaled(-1, 0, 0, 0, 8192, 255);
    const uint32_t* canvas = scene.set.pixels(-1);
    for (int p = 0; p < 64 * 16; ++p)
        ASSERT_EQ(canvas[p] & 0xFF00FFFFu, 0u) << "pixel " << p;
    EXPECT_NE(canvas[64 * 16 - 1], 0u);
}

// Sprites stretched to either side of the width up to which source columns come from a table,
// placed so rows start before the first pixel and run past the last, over a background that
// saturates some sums, at several intensities: each must sample exactly the columns and rows of
// the float sums, the source's red and blue exchanged and lowered, added per channel up to 255.
TEST(DrawSpriteScaled, WideAndNarrowStretchesSampleTheFloatSums)
{
    const int width = 320, height = 200;
    const int spriteWidth = 7, spriteHeight = 5;
    for (int intensity : {255, 200, 1, 0, -5}) {
        for (int grow : {0, 1, 2, 40, 2040, 2041, 2042, 2100}) {
            for (int x : {-30, 150}) {
                ScaledScene scene(spriteWidth, spriteHeight, 0, width, height);
                uint32_t* sprite = scene.set.pixels(0);
                for (int n = 0; n < spriteWidth * spriteHeight; ++n)
                    sprite[n] = uint32_t(n * 37 + 9) << 24 | uint32_t(n * 7) << 16 | uint32_t(n * 3 + 200) << 8 |
                                uint32_t(n * 5);
                uint32_t* canvas = scene.set.pixels(-1);
                std::vector<uint32_t> want(size_t(width) * height);
                for (size_t n = 0; n < want.size(); ++n)
                    want[n] = canvas[n] = uint32_t(n * 2654435761u);
                scene.set.drawSpriteScaled(-1, 0, x, grow > 100 ? -1000 : 20, grow, intensity);

                const int y = grow > 100 ? -1000 : 20;
                const float outWidth = float(spriteWidth + grow), outHeight = float(spriteHeight + grow);
                const float stepX = float(spriteWidth) / outWidth, stepY = float(spriteHeight) / outHeight;
                const int offset = -int(grow * 0.5);
                const int lowering = 255 - std::min(intensity, 255);
                float accY = 0.0f;
                for (int i = 0; float(i) < outHeight; ++i, accY += stepY) {
                    const int sy = std::min(int(accY), spriteHeight - 1);
                    float accX = 0.0f;
                    for (int j = 0; float(j) < outWidth; ++j, accX += stepX) {
                        const int64_t at = (int64_t(y) + offset + i) * width + x + offset + j;
                        if (at < 0 || at >= int64_t(want.size()))
                            continue;
                        const uint32_t s = sprite[sy * spriteWidth + std::min(int(accX), spriteWidth - 1)];
                        // Wide rows wrap onto the next and overlap: every drawing adds again.
                        uint32_t sum = want[size_t(at)] & 0xFF000000u;
                        for (int shift = 0; shift < 24; shift += 8) {
                            const int source = int(s >> (16 - shift) & 0xFF);
                            const uint32_t add = uint32_t(std::max(source - lowering, 0));
                            sum |= std::min(255u, (want[size_t(at)] >> shift & 0xFF) + add) << shift;
                        }
                        want[size_t(at)] = sum;
                    }
                }
                ASSERT_EQ(std::vector<uint32_t>(canvas, canvas + want.size()), want)
                    << "intensity " << intensity << ", grow " << grow << ", x " << x;
            }
        }
    }
}

}  // namespace
