// ImageSet::loadPng on uncompressed 32-bit TGA files: byte order, row order and the ID field.
#include "fixture_files.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Appends pixels as the file stores them: blue, green, red, alpha.
void appendPixels(std::vector<uint8_t>& bytes, const std::vector<uint32_t>& pixels)
{
    // The casts keep the low byte of each shift, so 0x11223344 is written as 44 33 22 11.
    for (uint32_t p : pixels)
        bytes.insert(bytes.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)});
}

std::vector<uint32_t> pixelsOf(ImageSet& set, int index)
{
    const uint32_t* p = set.pixels(index);
    return std::vector<uint32_t>(p, p + set.pixelCount(index));
}

// No byte value occurs twice in these six constants, so a swapped channel or a misplaced row
// cannot go unnoticed.
const uint32_t A = 0x11223344, B = 0x55667788, C = 0x99AABBCC, D = 0xDDEEFF00;
const uint32_t E = 0x01020304, F = 0x05060708;

using TgaLoading = TempFolderTest;

TEST_F(TgaLoading, RowsAreTurnedUpsideDownUnlessTheTopLeftFlagIsSet)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> header;
        int width, height;
        std::vector<uint32_t> fileRows;  // in file order
        std::vector<uint32_t> expected;  // image rows from the top
    };
    // Without the flag the file's first row is the image's bottom row: A B C, D E F at width 3
    // becomes D E F, A B C, with the order inside each row unchanged. The descriptor 0x28 contains
    // the top-left flag 0x20, which keeps the file order.
    const Case cases[] = {
        {"2x2 bottom-left origin", tgaHeader(2, 2), 2, 2, {A, B, C, D}, {C, D, A, B}},
        {"3x2 keeps the stride", tgaHeader(3, 2), 3, 2, {A, B, C, D, E, F}, {D, E, F, A, B, C}},
        {"2x3 bottom-left origin", tgaHeader(2, 3), 2, 3, {A, B, C, D, E, F}, {E, F, C, D, A, B}},
        {"top-left origin flag", tgaHeader(2, 2, 32, 0x28), 2, 2, {A, B, C, D}, {A, B, C, D}},
        {"ID field skipped", tgaHeader(2, 2, 32, 8, 2, 0, 7), 2, 2, {A, B, C, D}, {C, D, A, B}},
        {"alpha bits left 0 in the descriptor", tgaHeader(1, 1, 32, 0), 1, 1, {A}, {A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.header;
        // Pixels follow directly behind the header vector, so any ID bytes must already be in it.
        appendPixels(bytes, c.fileRows);
        writeBytes(path("case.tga"), bytes);
        ImageSet set;
        set.setup(320, 200, 0);
        set.loadPng(path("case.tga").c_str());
        ASSERT_EQ(set.imageCount, 1);
        EXPECT_EQ(set.width(0), c.width);
        EXPECT_EQ(set.height(0), c.height);
        // The image counts as opaque even though stored alpha, such as 0x11 in A, stays in the
        // pixels.
        EXPECT_EQ(set.blendMode(0), BLEND_OPAQUE);
        EXPECT_EQ(pixelsOf(set, 0), c.expected);
    }
}

TEST_F(TgaLoading, ExtensionInAnyCaseAndTrailingBytesIgnored)
{
    std::vector<uint8_t> bytes = tgaHeader(1, 1);
    appendPixels(bytes, {A});
    // The pixel count has to come from the header, here 1 × 1 or 4 bytes, and not from the file
    // length.
    bytes.insert(bytes.end(), 26, 0xEE);  // a footer, as many writers add
    writeBytes(path("upper.TGA"), bytes);
    ImageSet set;
    set.setup(320, 200, 0);
    set.loadPng(path("upper.TGA").c_str());
    ASSERT_EQ(set.imageCount, 1);
    EXPECT_EQ(pixelsOf(set, 0), std::vector<uint32_t>{A});
}

}  // namespace
