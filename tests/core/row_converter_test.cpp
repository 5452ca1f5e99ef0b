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
    std::vector<uint8_t> bytes;  // expected output in memory order
};

// Every converter writes exactly count pixels: the guard bytes after the row stay untouched.
std::vector<uint8_t> convertOne(RowConverter converter, int bytesPerPixel, uint32_t pixel, int count)
{
    std::vector<uint32_t> row(static_cast<size_t>(count), pixel);
    std::vector<uint8_t> out(static_cast<size_t>(count * bytesPerPixel + 8), 0xCD);
    converter(row.data(), out.data(), count);
    for (size_t i = static_cast<size_t>(count * bytesPerPixel); i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xCD) << "byte " << i << " past the row was written";
    out.resize(static_cast<size_t>(count * bytesPerPixel));
    return out;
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
        // 16 bits, little-endian words: white fills every field, low bits are truncated away.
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
        for (int i = 0; i < 19; ++i)
            ASSERT_EQ(std::vector<uint8_t>(out.begin() + i * c.bytesPerPixel, out.begin() + (i + 1) * c.bytesPerPixel),
                      c.bytes)
                << "pixel " << i;
    }
}

TEST(RowConverters, DifferentPixelsKeepTheirOrderInTheRow)
{
    const uint32_t row[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    uint8_t out[9] = {};
    packRow24(row, out, 3);
    const uint8_t expected[9] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(out, expected, 9));

    uint8_t words[6] = {};
    packRow565(row, words, 3);
    const uint8_t expectedWords[6] = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00};
    EXPECT_EQ(0, std::memcmp(words, expectedWords, 6));
}

TEST(RowConverters, ZeroCountWritesNothing)
{
    const RowConverter all[] = {copyRow32, swapRow32, packRow24, packRow24Swapped,
                                packRow565, packRow565Swapped, packRow555, packRow555Swapped};
    for (RowConverter converter : all) {
        const std::vector<uint8_t> out = convertOne(converter, 4, 0x00FFFFFF, 0);
        EXPECT_TRUE(out.empty());
    }
}

TEST(SelectRowConverter, MatchesEveryRowOfTheTableAndNothingElse)
{
    struct Row {
        int bits;
        uint32_t red, green, blue;
        RowConverter expected;
    };
    const Row rows[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, copyRow32},
        {32, 0xFF, 0xFF00, 0xFF0000, swapRow32},
        {24, 0xFF0000, 0xFF00, 0xFF, packRow24},
        {24, 0xFF, 0xFF00, 0xFF0000, packRow24Swapped},
        {16, 0xF800, 0x7E0, 0x1F, packRow565},
        {16, 0x1F, 0x7E0, 0xF800, packRow565Swapped},
        {16, 0x7C00, 0x3E0, 0x1F, packRow555},
        {16, 0x1F, 0x3E0, 0x7C00, packRow555Swapped},
        // Unknown formats yield none.
        {16, 0xF00, 0xF0, 0xF, nullptr},           // 4-4-4
        {8, 0, 0, 0, nullptr},                      // palettised
        {8, 0xE0, 0x1C, 0x3, nullptr},              // 3-3-2
        {15, 0x7C00, 0x3E0, 0x1F, nullptr},         // 5-5-5 must be asked for with 16 bits
        {24, 0xF800, 0x7E0, 0x1F, nullptr},         // right masks, wrong bit count
        {32, 0xFF000000, 0xFF0000, 0xFF00, nullptr},  // R G B X with red in the top byte
        {32, 0xFF0000, 0xFF, 0xFF00, nullptr},      // green and blue exchanged
        {0, 0, 0, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bits << " bits " << std::hex << row.red << "/" << row.green << "/"
                                        << row.blue);
        EXPECT_EQ(selectRowConverter(row.bits, row.red, row.green, row.blue), row.expected);
    }
}

}  // namespace
