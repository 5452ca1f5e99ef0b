// ImageSet::loadPng on PNG files: which reader a path selects, and how each PNG variant becomes
// 0x00RRGGBB or 0xAARRGGBB pixels.
#include "fixture_files.h"
#include "image/image_set.h"

#include <png.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three pixels in a row: red-ish, green-ish, blue-ish, as 8-bit RGB.
PngFixture rgbRow()
{
    PngFixture f;
    f.width = 3;
    // Bytes run red, green, blue per pixel, so F0 10 20 must come back as 0x00F01020.
    f.rows = {0xF0, 0x10, 0x20, 0x30, 0xE0, 0x40, 0x50, 0x60, 0xD0};
    return f;
}
const std::vector<uint32_t> rgbRowPixels = {0x00F01020, 0x0030E040, 0x005060D0};

std::vector<uint32_t> pixelsOf(ImageSet& set, int index)
{
    // Copying into a vector lets one comparison check the length as well as the pixels.
    const uint32_t* p = set.pixels(index);
    return std::vector<uint32_t>(p, p + set.pixelCount(index));
}

using PngLoading = TempFolderTest;

TEST_F(PngLoading, ExtensionIsMatchedInAnyCase)
{
    ImageSet set;
    set.setup(320, 200, 0);
    const char* names[] = {"lower.png", "upper.PNG", "mixed.pNg"};
    for (const char* name : names)
        ASSERT_TRUE(writePngFixture(path(name), rgbRow()));
    for (const char* name : names)
        set.loadPng(path(name).c_str());

    // The results of loadPng were not checked above, and a refused path also appends an image, so
    // the count alone proves little; the sizes and pixels below show that each file was read.
    ASSERT_EQ(set.imageCount, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(set.width(i), 3);
        EXPECT_EQ(set.height(i), 1);
        EXPECT_EQ(set.pixelCount(i), 3);
        EXPECT_EQ(set.blendMode(i), BLEND_OPAQUE);
        EXPECT_EQ(pixelsOf(set, i), rgbRowPixels);
    }
}

TEST_F(PngLoading, UnrecognisedPathsAreRefusedButStillAppendAnUnallocatedImage)
{
    ASSERT_TRUE(writePngFixture(path("real.png"), rgbRow()));
    // None of these files exist: an unrecognised extension must not even try to open them.
    const std::string unrecognised[] = {path("photo.jpg"), path("no_extension"), path("extra.pngx"),
                                        path("folder.png") + "/inside", path("trailing.")};
    ImageSet set;
    set.setup(320, 200, 0);
    // In folder.png/inside the dot belongs to a folder name, so it must not count as the file's
    // extension; "trailing." ends in an empty one.
    for (const std::string& p : unrecognised) {
        // A new string per path keeps a message left by the previous refusal from passing the
        // check.
        std::string reason;
        EXPECT_FALSE(set.loadPng(p.c_str(), &reason)) << p;
        EXPECT_EQ(reason, "not a picture file this program reads (only .png and .tga)") << p;
    }
    // The refused paths took indices 0 to 4, so this file lands at index 5, and its pixels show
    // that earlier refusals do not spoil a later load.
    EXPECT_TRUE(set.loadPng(path("real.png").c_str()));

    const int skipped = int(std::size(unrecognised));
    ASSERT_EQ(set.imageCount, skipped + 1);
    for (int i = 0; i < skipped; ++i) {
        SCOPED_TRACE(unrecognised[i]);
        EXPECT_EQ(set.image(i).pixels, nullptr);
        EXPECT_EQ(set.width(i), 0);
        EXPECT_EQ(set.height(i), 0);
        EXPECT_EQ(set.pixelCount(i), 0);
        EXPECT_EQ(set.blendMode(i), BLEND_ALPHA);
    }
    EXPECT_EQ(pixelsOf(set, skipped), rgbRowPixels);
}

struct PngCase {
    const char* name;
    PngFixture fixture;
    std::vector<uint32_t> expected;
};

// The rows are packed bytes as PNG stores them, so the caller must match them to width, colour
// type and bit depth: four 2-bit grey pixels fill one byte, one 16-bit RGB pixel takes six.
// paletteAlpha may be shorter than palette.
PngFixture makeFixture(int width, int height, int colourType, int bitDepth, std::vector<uint8_t> rows,
                       std::vector<uint32_t> palette = {}, std::vector<uint8_t> paletteAlpha = {})
{
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colourType = colourType;
    f.bitDepth = bitDepth;
    f.rows = std::move(rows);
    f.palette = std::move(palette);
    f.paletteAlpha = std::move(paletteAlpha);
    return f;
}

TEST_F(PngLoading, EveryVariantArrivesAsEightBitRgbOrRgba)
{
    const std::vector<uint32_t> palette = {0x102030, 0xA0B0C0, 0xFFFFFF};
    PngFixture interlaced = makeFixture(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
    std::vector<uint32_t> interlacedPixels;
    // Nine distinct pixels make a misplaced one visible. No channel overflows its byte: the last
    // pixel is 160, 24, 247, expected as 0x00A018F7.
    for (int i = 0; i < 9; ++i) {
        interlaced.rows.insert(interlaced.rows.end(), {uint8_t(i * 20), uint8_t(i * 3), uint8_t(255 - i)});
        interlacedPixels.push_back((uint32_t(i * 20) << 16) | (uint32_t(i * 3) << 8) | uint32_t(255 - i));
    }
    // Must be set before cases is built, because the array copies the fixture.
    interlaced.interlaced = true;

    // 0x1B is 00 01 10 11 in bits, so the 2-bit greys 0 to 3 are multiplied by 0x55. With tRNS,
    // index 2 has no alpha entry and gets 0xFF, while index 0 keeps its colour 0x102030 under
    // alpha 0. The 16-bit samples are cut, not rounded: 0x12AB gives 0x12.
    const PngCase cases[] = {
        {"8-bit RGB, rows kept top first",
         makeFixture(2, 2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
        {"RGBA: alpha stored in the top byte, never applied",
         makeFixture(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {10, 20, 30, 0, 40, 50, 60, 0x80}),
         {0x000A141E, 0x8028323C}},
        {"palette without tRNS",
         makeFixture(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1}, palette),
         {0x00FFFFFF, 0x00102030, 0x00A0B0C0}},
        // Entries past the end of the tRNS chunk are opaque.
        {"palette with tRNS",
         makeFixture(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1}, palette, {0x00, 0x7F}),
         {0xFFFFFFFF, 0x00102030, 0x7FA0B0C0}},
        {"8-bit grey 0x80", makeFixture(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x80, 0x80}), {0x00808080, 0x00808080}},
        {"2-bit grey expanded to 8 bits",
         makeFixture(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}),
         {0x00000000, 0x00555555, 0x00AAAAAA, 0x00FFFFFF}},
        {"grey with alpha", makeFixture(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0xC0}), {0xC0404040}},
        {"16-bit RGB keeps the high bytes",
         makeFixture(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0xAB, 0x34, 0xCD, 0x56, 0xEF}),
         {0x00123456}},
        {"16-bit grey with alpha",
         makeFixture(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x9A, 0xFF, 0x3C, 0x01}),
         {0x3C9A9A9A}},
        {"interlaced RGB", interlaced, interlacedPixels},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so a failed write must stop the test, or the
        // previous case's picture could be read instead.
        ASSERT_TRUE(writePngFixture(path("case.png"), c.fixture));
        ImageSet set;
        set.setup(320, 200, 0);
        set.loadPng(path("case.png").c_str());
        ASSERT_EQ(set.imageCount, 1);
        EXPECT_EQ(set.width(0), c.fixture.width);
        EXPECT_EQ(set.height(0), c.fixture.height);
        EXPECT_EQ(pixelsOf(set, 0), c.expected);
    }
}

}  // namespace
