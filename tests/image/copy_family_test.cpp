// ImageSet::copy, copyFromSet and copyWindow on the sizes the presentation uses: the blend mode
// that travels with a copy, the colour key, and windows out of a larger source.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every pixel names its position, so a pixel from the wrong place is caught.
void number(ImageSet& set, int index, uint32_t base)
{
    uint32_t* p = set.pixels(index);
    for (int i = 0; i < set.pixelCount(index); ++i)
        p[i] = base + uint32_t(i);
}

std::vector<uint32_t> pixelsOf(ImageSet& set, int index)
{
    return std::vector<uint32_t>(set.pixels(index), set.pixels(index) + set.pixelCount(index));
}

TEST(Copy, ColourKeySkipsOnlyAllZeroPixelsAndTravelsWithThePicture)
{
    ImageSet set;
    set.setup(320, 200, 0x00123456);
    set.addBlank(320, 200, 0);           // 0: keyed sprite
    set.addBlank(320, 200, 0x00ABCDEF);  // 1: receives a copy of the canvas
    uint32_t* sprite = set.pixels(0);
    sprite[1] = 0x00FFFFFF;
    sprite[2] = 0xAA000000;  // black with a top byte is not the key
    sprite[320 * 199 + 319] = 0x00000001;
    set.setBlendMode(0, BLEND_COLOUR_KEY);

    set.copy(-1, 0);
    EXPECT_EQ(set.blendMode(-1), BLEND_COLOUR_KEY);
    std::vector<uint32_t> expected(64000, 0x00123456);
    expected[1] = 0x00FFFFFF;
    expected[2] = 0xAA000000;
    expected[320 * 199 + 319] = 0x00000001;
    EXPECT_EQ(pixelsOf(set, -1), expected);

    // The canvas is now a keyed source itself: its one black pixel does not land.
    set.pixels(-1)[5] = 0;
    set.copy(1, -1);
    EXPECT_EQ(set.blendMode(1), BLEND_COLOUR_KEY);
    EXPECT_EQ(set.pixels(1)[5], 0x00ABCDEFu);
    EXPECT_EQ(set.pixels(1)[6], 0x00123456u);
}

TEST(Copy, EveryOtherModeCopiesOpaquelyAlphaIncludedAndIsTaken)
{
    for (int mode : {BLEND_OPAQUE, BLEND_ALPHA, BLEND_ADD, BLEND_SUBTRACT}) {
        SCOPED_TRACE(mode);
        ImageSet set;
        set.setup(320, 200, 0x00777777);
        set.addBlank(320, 200, 0);
        number(set, 0, 0x80000000);  // pixel 0 is 0x80000000: black colour, alpha 0x80
        set.pixels(0)[7] = 0;
        set.setBlendMode(0, mode);
        set.copy(-1, 0);
        EXPECT_EQ(set.blendMode(-1), mode);
        EXPECT_EQ(pixelsOf(set, -1), pixelsOf(set, 0));
    }
}

TEST(Copy, ReadsTheSourceWithItsOwnStride)
{
    // A wider, taller source: the destination takes its top-left 320 × 200 corner.
    ImageSet set;
    set.setup(320, 200, 0);
    set.addBlank(400, 250, 0);
    number(set, 0, 0);
    set.copy(-1, 0);
    const uint32_t* out = set.pixels(-1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(out[y * 320 + x], uint32_t(y * 400 + x)) << x << "," << y;
}

TEST(CopyWindow, TakesTheWindowAtTheOffsetOnlyFromOpaqueSources)
{
    ImageSet set;
    set.setup(320, 200, 0x00010203);
    set.addBlank(400, 800, 0);  // a tall texture, larger than the canvas both ways
    number(set, 0, 0x01000000);

    for (int mode : {BLEND_COLOUR_KEY, BLEND_ALPHA, BLEND_ADD, BLEND_SUBTRACT}) {
        SCOPED_TRACE(mode);
        set.setBlendMode(0, mode);
        set.copyWindow(-1, 0, 10, 20);
        EXPECT_EQ(pixelsOf(set, -1), std::vector<uint32_t>(64000, 0x00010203));
    }

    set.setBlendMode(0, BLEND_OPAQUE);
    struct Offset {
        int x, y;
    };
    for (Offset offset : {Offset{0, 0}, Offset{17, 333}, Offset{80, 600}}) {  // (80, 600): bottom-right corner
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y);
        set.copyWindow(-1, 0, offset.x, offset.y);
        const uint32_t* out = set.pixels(-1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(out[y * 320 + x], 0x01000000u + uint32_t((y + offset.y) * 400 + x + offset.x));
        EXPECT_EQ(set.blendMode(-1), BLEND_OPAQUE);
    }
}

TEST(CopyFromSet, CopiesEveryPixelAcrossSetsAndLeavesModesAlone)
{
    ImageSet from;
    from.setup(320, 200, 0);
    number(from, -1, 0xFF000000);
    from.setBlendMode(-1, BLEND_ADD);
    ImageSet into;
    into.setup(320, 200, 0x00FFFFFF);
    into.addBlank(320, 200, 0);
    into.setBlendMode(0, BLEND_COLOUR_KEY);

    into.copyFromSet(0, from, -1);
    EXPECT_EQ(pixelsOf(into, 0), pixelsOf(from, -1));
    EXPECT_EQ(into.blendMode(0), BLEND_COLOUR_KEY);
    // Plates are accepted on both sides.
    into.copyFromSet(-1, from, -2);
    EXPECT_EQ(pixelsOf(into, -1), std::vector<uint32_t>(64000, 0));
}

}  // namespace
