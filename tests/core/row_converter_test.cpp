#include "core/row_converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct ConverterCase {
    const char* name;
    RowConverter converter;
    int bytesPerPixel;
    uint32_t pixel;
    std::vector<uint8_t> bytes;  // expected output: bytes for 24 bits, words low byte first
};

// Every converter writes exactly the row's pixels: the guard bytes after the row stay untouched.
std::vector<uint8_t> convertRow(RowConverter converter, int bytesPerPixel, const std::vector<uint32_t>& row)
{
    const size_t length = row.size() * static_cast<size_t>(bytesPerPixel);
    std::vector<uint8_t> out(length + 8, 0xCD);
    converter(row.data(), out.data(), static_cast<int>(row.size()));
    for (size_t i = length; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xCD) << "byte " << i << " past the row was written";
    out.resize(length);
    return out;
}

std::vector<uint8_t> convertOne(RowConverter converter, int bytesPerPixel, uint32_t pixel, int count)
{
    return convertRow(converter, bytesPerPixel, std::vector<uint32_t>(static_cast<size_t>(count), pixel));
}

// The display reads a 16- or 32-bit pixel as one word in the host's byte order, and a 24-bit
// one as three bytes the masks describe as a word in that order. The tables below list each
// pixel's value least significant byte first; these give what the display reads back.
bool littleEndianHost()
{
    const uint32_t one = 1;
    uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

uint32_t valueOfListed(const std::vector<uint8_t>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

uint32_t valueAsDisplayReads(const std::vector<uint8_t>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    if (size == 2) {
        uint16_t word = 0;
        std::memcpy(&word, bytes.data() + at, 2);
        return word;
    }
    if (size == 4) {
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    for (int i = 0; i < size; ++i) {
        const int byte = littleEndianHost() ? size - 1 - i : i;
        value = value << 8 | bytes[at + static_cast<size_t>(byte)];
    }
    return value;
}

std::vector<uint32_t> valuesOf(const std::vector<uint8_t>& bytes, int size, bool asDisplayReads)
{
    std::vector<uint32_t> values;
    for (size_t at = 0; at + static_cast<size_t>(size) <= bytes.size(); at += static_cast<size_t>(size))
        values.push_back(asDisplayReads ? valueAsDisplayReads(bytes, at, size) : valueOfListed(bytes, at, size));
    return values;
}

TEST(RowConverters, EachFormatGetsTheTablesByteLayout)
{
    const ConverterCase cases[] = {
        // 32 bits: a byte-for-byte copy keeps the top byte; the swap moves red low and zeroes it.
        {"copy32", copyRow32, 4, 0xAA123456, {0x56, 0x34, 0x12, 0xAA}},
        {"swap32", swapRow32, 4, 0xAA123456, {0x12, 0x34, 0x56, 0x00}},
        // 24 bits: B, G, R or R, G, B in memory, top byte dropped.
        {"pack24", packRow24, 3, 0xAA123456, {0x56, 0x34, 0x12}},
        {"pack24swapped", packRow24Swapped, 3, 0xAA123456, {0x12, 0x34, 0x56}},
        // 16 bits (words listed low byte first): white fills every field, low bits are truncated away.
        {"565 white", packRow565, 2, 0x00FFFFFF, {0xFF, 0xFF}},
        {"565 swapped white", packRow565Swapped, 2, 0x00FFFFFF, {0xFF, 0xFF}},
        {"555 white", packRow555, 2, 0x00FFFFFF, {0xFF, 0x7F}},
        {"555 swapped white", packRow555Swapped, 2, 0x00FFFFFF, {0xFF, 0x7F}},
        {"565 truncates", packRow565, 2, 0x00070307, {0x00, 0x00}},
        {"565 swapped truncates", packRow565Swapped, 2, 0x00070307, {0x00, 0x00}},
        {"555 truncates", packRow555, 2, 0x00070307, {0x00, 0x00}},
        {"555 swapped truncates", packRow555Swapped, 2, 0x00070307, {0x00, 0x00}},
        // Pure red shows where each layout puts red: 0xF800 / 0x001F / 0x7C00 / 0x001F.
        {"565 red", packRow565, 2, 0x00FF0000, {0x00, 0xF8}},
        {"565 swapped red", packRow565Swapped, 2, 0x00FF0000, {0x1F, 0x00}},
        {"555 red", packRow555, 2, 0x00FF0000, {0x00, 0x7C}},
        {"555 swapped red", packRow555Swapped, 2, 0x00FF0000, {0x1F, 0x00}},
        // Green's sixth bit exists only in 5-6-5: 0x04 survives there and vanishes in 5-5-5.
        {"565 green low bit", packRow565, 2, 0x00000400, {0x20, 0x00}},
        {"555 green low bit", packRow555, 2, 0x00000400, {0x00, 0x00}},
        // The top byte never leaks into 16-bit words (bit 15 of 5-5-5 stays 0).
        {"555 ignores top byte", packRow555, 2, 0xFF000000, {0x00, 0x00}},
        {"565 mixed", packRow565, 2, 0x00123456, {0xAA, 0x11}},  // (0x12>>3)<<11 | (0x34>>2)<<5 | 0x56>>3
    };
    for (const ConverterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 19 pixels: longer than any block a faster path would take, with a remainder.
        const std::vector<uint8_t> out = convertOne(c.converter, c.bytesPerPixel, c.pixel, 19);
        for (int i = 0; i < 19; ++i) {
            const std::vector<uint8_t> pixel(out.begin() + i * c.bytesPerPixel,
                                             out.begin() + (i + 1) * c.bytesPerPixel);
            if (c.bytesPerPixel == 3)
                ASSERT_EQ(pixel, c.bytes) << "pixel " << i;
            else
                ASSERT_EQ(valueAsDisplayReads(pixel, 0, c.bytesPerPixel), valueOfListed(c.bytes, 0, c.bytesPerPixel))
                    << "pixel " << i;
        }
    }
}

TEST(RowConverters, DifferentPixelsKeepTheirOrderInTheRow)
{
    const uint32_t row[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    uint8_t out[9] = {};
    packRow24(row, out, 3);
    const uint8_t expected[9] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(out, expected, 9));

    uint16_t words[3] = {};
    packRow565(row, words, 3);
    EXPECT_EQ(words[0], 0xF800);
    EXPECT_EQ(words[1], 0x07E0);
    EXPECT_EQ(words[2], 0x001F);
}

TEST(RowConverters, ZeroCountWritesNothing)
{
    const RowConverter all[] = {copyRow32,  swapRow32,         packRow24,  packRow24Swapped,
                                packRow565, packRow565Swapped, packRow555, packRow555Swapped};
    for (RowConverter converter : all) {
        const std::vector<uint8_t> out = convertOne(converter, 4, 0x00FFFFFF, 0);
        EXPECT_TRUE(out.empty());
    }
}

// Each display format the table names gets a converter that writes what the display reads back
// through the masks. The expected values are worked out by hand from the table's formulas for
// three pixels (listed low byte first): a mixed colour with a top byte, pure red (where red
// lands), and 0x07FC07 (low bits truncated away, green's sixth bit kept only by 5-6-5).
TEST(SelectRowConverter, EachFormatOfTheTableWritesItsByteLayout)
{
    const std::vector<uint32_t> row = {0xAA123456, 0x00FF0000, 0x0007FC07};
    struct Format {
        const char* name;
        int bits;
        uint32_t red, green, blue;
        int bytesPerPixel;
        std::vector<uint8_t> bytes;
    };
    const Format formats[] = {
        {"32 X R G B",
         32,
         0xFF0000,
         0xFF00,
         0xFF,
         4,
         {0x56, 0x34, 0x12, 0xAA, 0x00, 0x00, 0xFF, 0x00, 0x07, 0xFC, 0x07, 0x00}},
        {"32 X B G R",
         32,
         0xFF,
         0xFF00,
         0xFF0000,
         4,
         {0x12, 0x34, 0x56, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x07, 0xFC, 0x07, 0x00}},
        {"24 R G B", 24, 0xFF0000, 0xFF00, 0xFF, 3, {0x56, 0x34, 0x12, 0x00, 0x00, 0xFF, 0x07, 0xFC, 0x07}},
        {"24 B G R", 24, 0xFF, 0xFF00, 0xFF0000, 3, {0x12, 0x34, 0x56, 0xFF, 0x00, 0x00, 0x07, 0xFC, 0x07}},
        // 16-bit words 0x11AA, 0xF800, 0x07E0.
        {"16 5-6-5", 16, 0xF800, 0x7E0, 0x1F, 2, {0xAA, 0x11, 0x00, 0xF8, 0xE0, 0x07}},
        // 0x51A2, 0x001F, 0x07E0.
        {"16 5-6-5 blue high", 16, 0x1F, 0x7E0, 0xF800, 2, {0xA2, 0x51, 0x1F, 0x00, 0xE0, 0x07}},
        // 0x08CA, 0x7C00, 0x03E0.
        {"16 5-5-5", 16, 0x7C00, 0x3E0, 0x1F, 2, {0xCA, 0x08, 0x00, 0x7C, 0xE0, 0x03}},
        // 0x28C2, 0x001F, 0x03E0.
        {"16 5-5-5 blue high", 16, 0x1F, 0x3E0, 0x7C00, 2, {0xC2, 0x28, 0x1F, 0x00, 0xE0, 0x03}},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const RowConverter converter = selectRowConverter(format.bits, format.red, format.green, format.blue);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(valuesOf(convertRow(converter, format.bytesPerPixel, row), format.bytesPerPixel, true),
                  valuesOf(format.bytes, format.bytesPerPixel, false));
    }
}

TEST(SelectRowConverter, FormatsOutsideTheTableYieldNone)
{
    struct Format {
        int bits;
        uint32_t red, green, blue;
    };
    const Format formats[] = {
        {16, 0xF00, 0xF0, 0xF},              // 4-4-4
        {8, 0, 0, 0},                        // palettised
        {8, 0xE0, 0x1C, 0x3},                // 3-3-2
        {15, 0x7C00, 0x3E0, 0x1F},           // 5-5-5 must be asked for with 16 bits
        {24, 0xF800, 0x7E0, 0x1F},           // right masks, wrong bit count
        {32, 0xFF000000, 0xFF0000, 0xFF00},  // R G B X with red in the top byte
        {32, 0xFF0000, 0xFF, 0xFF00},        // green and blue exchanged
        {0, 0, 0, 0},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(testing::Message() << f.bits << " bits " << std::hex << f.red << "/" << f.green << "/" << f.blue);
        EXPECT_EQ(selectRowConverter(f.bits, f.red, f.green, f.blue), nullptr);
    }
}

}  // namespace
