// drawSprite by blend mode: alpha weighting, additive intensity, clipping and the linear wrap of
// the subtractive sprite.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A small set: canvas of the given size filled with `background`, and sprite 0 whose pixels are
// given row by row.
struct SpriteScene {
    ImageSet set;

    SpriteScene(int width, int height, uint32_t background, int spriteWidth, int spriteHeight,
                const std::vector<uint32_t>& spritePixels, int mode)
    {
        set.setup(width, height, background);
        set.addBlank(spriteWidth, spriteHeight, 0);
        std::copy(spritePixels.begin(), spritePixels.end(), set.pixels(0));
        set.setBlendMode(0, mode);
    }

    std::vector<uint32_t> canvas() const
    {
        const Image& c = set.image(-1);
        return std::vector<uint32_t>(c.pixels, c.pixels + c.pixelCount);
    }
};

struct AlphaCase {
    uint32_t dest, sprite, expected;
};

TEST(DrawSpriteAlpha, WeightsSumTo255AndDivideBy256)
{
    const AlphaCase cases[] = {
        // Alpha 0 keeps the destination scaled by 255/256: 255 → 254, 128 → 127, 16 → 15.
        {0x7FFF8010u, 0x00123456u, 0x00FE7F0Fu},
        // Alpha 255 writes the sprite scaled the same way.
        {0x00000000u, 0xFFFF0040u, 0x00FE003Fu},
        // Alpha 128 over blue: red 255·128/256 = 127, blue 255·127/256 = 126.
        {0x000000FFu, 0x80FF0000u, 0x007F007Eu},
    };
    for (const AlphaCase& c : cases) {
        SpriteScene scene(4, 4, c.dest, 1, 1, {c.sprite}, BLEND_ALPHA);
        scene.set.drawSprite(-1, 0, 2, 1, 99);
        EXPECT_EQ(scene.set.pixels(-1)[1 * 4 + 2], c.expected) << std::hex << c.sprite;
        EXPECT_EQ(scene.set.pixels(-1)[0], c.dest) << "pixels outside the sprite stay";
    }
}

struct AddCase {
    int intensity;
    uint32_t expected;
};

TEST(DrawSpriteAdd, IntensityLowersEveryByteAndSaturates)
{
    const uint32_t sprite = 0x4080C0FFu;
    const AddCase cases[] = {
        {0, 0x10101010u},    // adds nothing
        {-5, 0x10101010u},   // nor does a negative intensity
        {255, 0x5090D0FFu},  // the sprite unchanged, saturated per byte (top byte too)
        {300, 0x5090D0FFu},  // above 255 behaves as 255
        {128, 0x10115190u},  // each byte lowered by 127: 0x40 → 0, 0x80 → 1, 0xC0 → 0x41, 0xFF → 0x80
    };
    for (const AddCase& c : cases) {
        SpriteScene scene(3, 3, 0x10101010u, 1, 1, {sprite}, BLEND_ADD);
        scene.set.drawSprite(-1, 0, 1, 1, c.intensity);
        EXPECT_EQ(scene.set.pixels(-1)[4], c.expected) << "intensity " << c.intensity;
    }
}

TEST(DrawSpriteAdd, IsCutAtTheEdgesWithoutWrapping)
{
    // 4 × 2 sprite with pixels 1..8, drawn half outside the left and then the right edge.
    const std::vector<uint32_t> sprite = {1, 2, 3, 4, 5, 6, 7, 8};
    SpriteScene left(6, 4, 0, 4, 2, sprite, BLEND_ADD);
    left.set.drawSprite(-1, 0, -2, 1, 255);
    const std::vector<uint32_t> expectedLeft = {
        0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(left.canvas(), expectedLeft);

    SpriteScene right(6, 4, 0, 4, 2, sprite, BLEND_ADD);
    right.set.drawSprite(-1, 0, 4, 2, 255);
    const std::vector<uint32_t> expectedRight = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 5, 6,
    };
    EXPECT_EQ(right.canvas(), expectedRight);
}

TEST(DrawSpriteAlpha, IsCutAtTheTopAndBottom)
{
    const std::vector<uint32_t> sprite = {0xFF00FF00u, 0xFF008000u, 0xFF000080u};
    SpriteScene scene(2, 2, 0, 1, 3, sprite, BLEND_ALPHA);
    scene.set.drawSprite(-1, 0, 1, -1, 255);
    // Sprite rows 1 and 2 land on canvas rows 0 and 1, scaled by 255/256 (128 → 127).
    const std::vector<uint32_t> expected = {0, 0x00007F00u, 0, 0x0000007Fu};
    EXPECT_EQ(scene.canvas(), expected);
}

TEST(DrawSpriteSubtract, WrapsPastTheLeftEdgeIntoTheRowAbove)
{
    // A 2 × 2 sprite two columns left of the image: its left half continues at the end of the
    // previous row. Top bytes of the sprite are ignored; the destination's top byte stays.
    const std::vector<uint32_t> sprite = {0xFF010101u, 0xFF020202u, 0xFF030303u, 0xFF040404u};
    SpriteScene scene(4, 3, 0xAA101010u, 2, 2, sprite, BLEND_SUBTRACT);
    scene.set.drawSprite(-1, 0, -1, 1, 255);
    const uint32_t b = 0xAA101010u;
    const std::vector<uint32_t> expected = {
        b,           b, b, 0xAA0F0F0Fu,  // sprite (0, 0) wrapped to the end of row 0
        0xAA0E0E0Eu, b, b, 0xAA0D0D0Du,  // (1, 0) at column 0; (0, 1) wrapped to the end of row 1
        0xAA0C0C0Cu, b, b, b,            // (1, 1)
    };
    EXPECT_EQ(scene.canvas(), expected);
}

TEST(DrawSpriteSubtract, IntensityLowersTheSubtractedColourAndPixelsOffTheImageAreSkipped)
{
    // Corner positions whose linear index falls before the first or after the last pixel.
    const std::vector<uint32_t> sprite = {0x00804020u, 0x00804020u, 0x00804020u, 0x00804020u};
    SpriteScene scene(2, 2, 0x00FFFFFFu, 2, 2, sprite, BLEND_SUBTRACT);
    scene.set.drawSprite(-1, 0, -1, -1, 200);
    // Only sprite (1, 1) lands, at index 0: bytes lowered by 55 → 0x49, 0x09, 0x00.
    const std::vector<uint32_t> expected = {0x00B6F6FFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
    EXPECT_EQ(scene.canvas(), expected);

    SpriteScene late(2, 2, 0x00FFFFFFu, 2, 2, sprite, BLEND_SUBTRACT);
    late.set.drawSprite(-1, 0, 1, 1, 255);
    // Sprite (0, 0) lands at index 3; (1, 0) would be index 4, past the end.
    const std::vector<uint32_t> expectedLate = {0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x007FBFDFu};
    EXPECT_EQ(late.canvas(), expectedLate);
}

TEST(DrawSprite, OpaqueAndColourKeyedImagesDrawNothing)
{
    for (int mode : {int(BLEND_OPAQUE), int(BLEND_COLOUR_KEY), 7}) {
        SpriteScene scene(3, 3, 0x00202020u, 2, 2, {0xFF0000FFu, 1, 2, 3}, mode);
        scene.set.drawSprite(-1, 0, 0, 0, 255);
        EXPECT_EQ(scene.canvas(), std::vector<uint32_t>(9, 0x00202020u)) << "mode " << mode;
    }
}

TEST(DrawSprite, FarOffTheImageDrawsNothing)
{
    for (int mode : {BLEND_ALPHA, BLEND_ADD, BLEND_SUBTRACT}) {
        SpriteScene scene(3, 3, 0x00808080u, 2, 2, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, mode);
        for (int position : {-2000000000, 2000000000}) {
            scene.set.drawSprite(-1, 0, position, 0, 255);
            scene.set.drawSprite(-1, 0, 0, position, 255);
        }
        EXPECT_EQ(scene.canvas(), std::vector<uint32_t>(9, 0x00808080u)) << "mode " << mode;
    }
}

}  // namespace
