/*
 * Writes the picture files the image tests load and reads them back as bytes for the tests to
 * damage. PNG files go through libpng, so their structure and checksums are valid until a test
 * changes them; TGA files are put together by hand from a header and whatever bytes the caller
 * appends. Failures are reported to the running test. The fixture class creates a folder before
 * each test and deletes it afterwards.
 */
#include "fixture_files.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

bool writePngFixture(const std::string& path, const PngFixture& fixture)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        // ADD_FAILURE rather than ASSERT, which can only be used in functions returning void.
        ADD_FAILURE() << "cannot create " << path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports an error by jumping back here, so this must come
    // before the calls that write. A colour type and bit depth that do not go together end up here
    // too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        ADD_FAILURE() << "libpng could not write " << path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colourType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // The casts keep the low byte: 0x102030 becomes red 0x10, green 0x20, blue 0x30.
    for (uint32_t entry : fixture.palette)
        palette.push_back(png_color{png_byte(entry >> 16), png_byte(entry >> 8), png_byte(entry)});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // May be shorter than the palette; PNG treats the remaining entries as opaque.
    if (!fixture.paletteAlpha.empty())
        png_set_tRNS(png, info, fixture.paletteAlpha.data(), int(fixture.paletteAlpha.size()), nullptr);
    // Palette and transparency have to be set by now, since this call writes their chunks.
    png_write_info(png, info);
    // The row length follows from the data, so rows must hold exactly height equal rows: 9216
    // bytes at height 48 give 192 each.
    const size_t rowBytes = fixture.rows.size() / size_t(fixture.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < fixture.height; ++y)
        rows.push_back(const_cast<png_bytep>(fixture.rows.data() + size_t(y) * rowBytes));
    png_write_image(png, rows.data());  // handles the interlace passes itself
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// A file that cannot be opened gives an empty vector and no test failure, so callers check the
// size where it matters.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> tgaHeader(int width, int height, int bitsPerPixel, int descriptor, int imageType,
                               int colourMapType, int idLength)
{
    // Sizes are stored low byte first: width 320 (0x0140) becomes 0x40, 0x01. Fields not set below
    // stay 0.
    std::vector<uint8_t> header(18, 0);
    header[0] = uint8_t(idLength);
    header[1] = uint8_t(colourMapType);
    header[2] = uint8_t(imageType);
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = uint8_t(bitsPerPixel);
    header[17] = uint8_t(descriptor);
    for (int i = 0; i < idLength; ++i)
        header.push_back(uint8_t('a' + i % 26));
    return header;
}

void TempFolderTest::SetUp()
{
    std::string pattern = ::testing::TempDir() + "sablewind_image_XXXXXX";
    // mkdtemp replaces the X's in place. folder_ is set only after it succeeds, so after a failure
    // TearDown finds it empty and deletes nothing.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder";
    folder_ = pattern;
}

void TempFolderTest::TearDown()
{
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}
