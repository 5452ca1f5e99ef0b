// Small image files written by the tests themselves: PNG through libpng in any colour type and
// bit depth, and raw bytes (for TGA and damaged files), all inside a temporary folder that is
// removed after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct PngFixture {
    int width = 1;
    int height = 1;
    int colourType = 2;  // PNG_COLOR_TYPE_RGB
    int bitDepth = 8;
    bool interlaced = false;
    // Packed rows exactly as stored in the file: samples of 16 bits big-endian, samples below
    // 8 bits packed from the high bit of each byte.
    std::vector<uint8_t> rows;
    std::vector<uint32_t> palette;      // 0x00RRGGBB entries for palette files
    std::vector<uint8_t> paletteAlpha;  // tRNS entries for palette files; none when empty
};

// Writes the fixture; fails the test (and returns false) when libpng refuses.
bool writePngFixture(const std::string& path, const PngFixture& fixture);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::string& path);

// An 18-byte TGA header followed by the ID field; pixel data is appended by the caller.
std::vector<uint8_t> tgaHeader(int width, int height, int bitsPerPixel = 32, int descriptor = 8, int imageType = 2,
                               int colourMapType = 0, int idLength = 0);

// Gives each test an empty folder of its own.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};
