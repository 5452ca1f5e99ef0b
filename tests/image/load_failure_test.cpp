// Every way a picture file can fail to load: the load returns false with one sentence a person
// can act on, the appended image stays unallocated, and nothing the size of the claimed
// picture is reserved first.
#include "fixture_files.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <regex>
#include <vector>

namespace {

using LoadFailure = TempFolderTest;

// The outcome of one load; reason is meaningful only when loaded is false.
struct Refusal {
    bool loaded = true;
    std::string reason;
};

// Loads into a set of its own, so one refused file cannot affect the next. TGA files take this
// same path through loadPng.
Refusal load(const std::string& path, const PictureNeeds& needs = PictureNeeds())
{
    ImageSet set;
    set.setup(4, 4, 0);
    Refusal result;
    result.loaded = set.loadPng(path.c_str(), &result.reason, needs);
    if (!result.loaded) {
        // Even a failed load appends an entry, which is why image 0 can be looked at here; it must
        // have no pixel buffer.
        EXPECT_EQ(set.image(0).pixels, nullptr) << "a refused picture left pixels behind";
    }
    return result;
}

// The pattern must match the whole reason, not a part of it, so extra text fails as well.
// Parentheses and question marks meant literally need escaping, and [^\n] keeps the reason to a
// single line.
void expectRefused(const std::string& path, const std::string& reasonPattern,
                   const PictureNeeds& needs = PictureNeeds())
{
    const Refusal result = load(path, needs);
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(std::regex_match(result.reason, std::regex(reasonPattern))) << result.reason;
}

// An RGB picture, three bytes a pixel, matching the fixture's default colour type and depth. The
// samples wrap at 256: byte 37 is 259 - 256 = 3.
PngFixture gradient(int width, int height)
{
    PngFixture f;
    f.width = width;
    f.height = height;
    for (int i = 0; i < width * height * 3; ++i)
        f.rows.push_back(uint8_t(i * 7));
    return f;
}

// Overwrites four existing bytes, high byte first as PNG stores numbers: 4000 becomes 00 00 0F A0.
// The vector is not extended, so at + 4 must lie within it.
void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

// A PNG whose header claims another size: the IHDR width and height rewritten and its checksum
// set right, so that only the size (and the missing picture data) is wrong.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height);

// The CRC-32 that PNG puts after each chunk, computed bit by bit from the low end.
uint32_t crc32Of(const uint8_t* data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Works on its own copy, so the caller's good file stays usable. After the 8-byte signature and
// 4-byte length, the type starts at 12, width at 16, height at 20 and the checksum at 29. The
// checksum covers type and data, 4 + 13 = 17 bytes, and must be computed after the new size is in
// place.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    putBigEndian(png, 29, crc32Of(png.data() + 12, 17));
    return png;
}

TEST_F(LoadFailure, MissingUnreadableAndForeignFilesAreRefused)
{
    ASSERT_TRUE(writePngFixture(path("folder.png"), gradient(2, 2)));
    std::remove(path("folder.png").c_str());
    std::filesystem::create_directory(path("folder.png"));
    std::filesystem::create_directory(path("folder.tga"));
    // The wording after the colon is the system's own text for a missing file, so this pattern
    // depends on the C library.
    expectRefused(path("missing.png"), "cannot open file: No such file or directory");
    expectRefused(path("missing.tga"), "cannot open file: No such file or directory");
    // A folder exists and can often be opened for reading, so the reason has to come from a check
    // of the file's kind.
    expectRefused(path("folder.png"), "not a regular file");
    expectRefused(path("folder.tga"), "not a regular file");
}

TEST_F(LoadFailure, DamagedPngFilesAreRefusedInWords)
{
    ASSERT_TRUE(writePngFixture(path("good.png"), gradient(64, 64)));
    const std::vector<uint8_t> good = readBytes(path("good.png"));
    // Also catches an unreadable file, which would come back empty. With more than 100 bytes, the
    // edits at fixed offsets below stay inside the file, and its first half still holds the whole
    // 33-byte signature and header chunk.
    ASSERT_GT(good.size(), 100u);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'J';
    std::vector<uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    // Bytes 29 to 32 hold the checksum. Changing only that leaves the claimed size believable, so
    // the refusal must come from the checksum.
    std::vector<uint8_t> badHeaderCrc = good;
    badHeaderCrc[29] ^= 0xFF;  // last byte of the IHDR checksum
    std::vector<uint8_t> laterSignatureBytesBroken = good;
    laterSignatureBytesBroken[6] = 0;  // only the first four bytes are checked before libpng
    // A text chunk after the header that claims 1.4 GB: refused by its length, never allocated.
    std::vector<uint8_t> textBomb(good.begin(), good.begin() + 33);
    // Four length bytes, the chunk type, then the keyword, its terminating zero and one byte of
    // text, where the file ends.
    const uint8_t textHeader[] = {0x55, 0x55, 0x55, 0x55, 't', 'E', 'X', 't', 'k', 'e', 'y', 0, 'x'};
    textBomb.insert(textBomb.end(), std::begin(textHeader), std::end(textHeader));
    // The three size cases each reach a different limit. 4000×4000 is 16,000,000 pixels, under the
    // 16,777,216 allowed, so only the file's length gives it away. 20000 breaks the limit of 16384
    // a side. 16000×16000 keeps to that limit but has 256,000,000 pixels. The last two files are
    // just as short, so their reasons also show that size limits are checked before file length.
    const Case cases[] = {
        {"signature.png", badSignature, "not a PNG file \\(bad signature\\)"},
        {"short.png", {0x89, 'P'}, "not a PNG file \\(bad signature\\)"},
        {"empty.png", {}, "not a PNG file \\(bad signature\\)"},
        {"truncated.png", truncated, "damaged PNG file: [^\n]* \\(cut short\\?\\)"},
        {"crc.png", badHeaderCrc, "damaged PNG file: IHDR: CRC error"},
        {"signature_tail.png", laterSignatureBytesBroken, "damaged PNG file: [^\n]+"},
        {"text.png", textBomb, "damaged PNG file: [^\n]+"},
        // 1 MB of claimed pixels per byte of file: far beyond what deflate can expand to.
        {"claims.png", withClaimedSize(good, 4000, 4000),
         "the file \\([0-9]+ bytes\\) is too short to hold a 4000×4000 picture \\(cut short\\?\\)"},
        {"wide.png", withClaimedSize(good, 20000, 10),
         "picture is larger than any picture this program reads \\(at most 16384 pixels a side\\)"},
        {"huge.png", withClaimedSize(good, 16000, 16000),
         "picture is 16000×16000, larger than any picture this program reads \\(at most 16777216 pixels\\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(c.name), c.bytes);
        expectRefused(path(c.name), c.reason);
    }
}

TEST_F(LoadFailure, DamagedOrUnsupportedTgaFilesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> header;
        // Bytes appended after the header and ID field.
        size_t pixelBytes;
        const char* reason;
    };
    // A 2×2 picture needs 2 × 2 × 4 = 16 bytes, so 15 is one short. id.tga has 200 bytes after its
    // header, but all belong to the ID field; a reader that forgot to skip them would find its
    // four pixel bytes there. 65535 is the largest size the 16-bit fields can hold.
    const Case cases[] = {
        {"header.tga", std::vector<uint8_t>(10, 0), 0, "truncated TGA header"},
        {"pixels.tga", tgaHeader(2, 2), 15, "truncated TGA: file shorter than its header says"},
        {"id.tga", tgaHeader(1, 1, 32, 8, 2, 0, 200), 0, "truncated TGA: file shorter than its header says"},
        {"rle.tga", tgaHeader(1, 1, 32, 8, 10), 4, "unsupported TGA: image type 10 [^\n]*"},
        {"mapped.tga", tgaHeader(1, 1, 8, 0, 1, 1), 4, "unsupported TGA: colour-mapped"},
        {"depth.tga", tgaHeader(1, 1, 24), 3, "unsupported TGA: 24 bits per pixel \\(only 32\\)"},
        {"mirrored.tga", tgaHeader(1, 1, 32, 0x18), 4, "unsupported TGA: right-to-left or interleaved rows"},
        {"empty.tga", tgaHeader(0, 5), 0, "picture is 0×5, which holds no pixel"},
        {"huge.tga", tgaHeader(65535, 65535), 4, "picture is 65535×65535, larger than any picture [^\n]*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.header;
        bytes.insert(bytes.end(), c.pixelBytes, 0x5A);
        writeBytes(path(c.name), bytes);
        expectRefused(path(c.name), c.reason);
    }
}

TEST_F(LoadFailure, NeedsAreCheckedFromTheHeaderBeforeAnyPixel)
{
    // The PNG's picture data is overwritten with bytes that cannot be decoded and the TGA ends
    // where its pixels would begin: a refusal that names the size proves no pixel was read.
    ASSERT_TRUE(writePngFixture(path("whole.png"), gradient(64, 48)));
    std::vector<uint8_t> png = readBytes(path("whole.png"));
    const char idat[] = "IDAT";
    // The search stops at idat + 4 to leave out the string's terminating zero; adding 4 then moves
    // past the chunk type to the compressed data.
    const auto pixelsStart = std::search(png.begin(), png.end(), idat, idat + 4) + 4;
    ASSERT_LT(pixelsStart + 8, png.end());
    // IEND takes the last 12 bytes (length, type and checksum, no data) and the IDAT checksum the
    // 4 before it. This relies on the picture data being a single IDAT chunk, as it is for so
    // small a picture.
    std::fill(pixelsStart, png.end() - 12 - 4, 0xFF);  // up to the IDAT checksum, before IEND
    writeBytes(path("cut.png"), png);
    std::vector<uint8_t> tga = tgaHeader(64, 48);
    writeBytes(path("cut.tga"), tga);

    // Equal minimum and maximum ask for one exact size, and the text in use is added to the reason
    // in parentheses.
    PictureNeeds frame;
    frame.minWidth = frame.maxWidth = 320;
    frame.minHeight = frame.maxHeight = 200;
    frame.use = "combined with a whole frame";
    // Bounds left at their defaults put no limit on that side, which decides the wording: "at
    // least", "at most", a range, or "any".
    PictureNeeds tile;
    tile.minWidth = tile.minHeight = 256;
    PictureNeeds small;
    small.minWidth = small.minHeight = 1;
    small.maxWidth = small.maxHeight = 32;
    PictureNeeds narrow;
    narrow.minWidth = 100;
    narrow.maxWidth = 200;
    struct Case {
        PictureNeeds needs;
        const char* reason;
    };
    const Case cases[] = {
        {frame, "picture is 64×48, needs width 320 and height 200 \\(combined with a whole frame\\)"},
        {tile, "picture is 64×48, needs width at least 256 and height at least 256"},
        {small, "picture is 64×48, needs width at most 32 and height at most 32"},
        {narrow, "picture is 64×48, needs width 100 to 200 and height any"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // One pattern serves both formats, so PNG and TGA must word this refusal identically.
        expectRefused(path("cut.png"), c.reason, c.needs);
        expectRefused(path("cut.tga"), c.reason, c.needs);
    }

    // The same needs met: the whole file loads.
    PictureNeeds fits;
    // The picture is exactly 64×48, so this also shows that the bounds include their end values.
    fits.minWidth = fits.maxWidth = 64;
    fits.minHeight = 1;
    fits.maxHeight = 48;
    EXPECT_TRUE(load(path("whole.png"), fits).loaded);
}

TEST_F(LoadFailure, APictureWhoseUseNeedsAlphaMustHaveIt)
{
    PictureNeeds overlay;
    overlay.alpha = true;
    overlay.use = "alpha-blended overlay";

    ASSERT_TRUE(writePngFixture(path("rgb.png"), gradient(4, 4)));
    // Height stays at its default of 1, so the eight bytes are two pixels of four samples.
    PngFixture rgba;
    rgba.width = 2;
    rgba.colourType = 6;  // RGBA
    rgba.rows = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(writePngFixture(path("rgba.png"), rgba));
    // A single pixel using palette entry 0, whose alpha comes from the transparency chunk; the
    // pixel data itself holds only an index.
    PngFixture keyed;
    keyed.colourType = 3;  // palette with tRNS
    keyed.bitDepth = 8;
    keyed.palette = {0x102030};
    keyed.paletteAlpha = {0x80};
    keyed.rows = {0};
    ASSERT_TRUE(writePngFixture(path("keyed.png"), keyed));
    std::vector<uint8_t> tga = tgaHeader(1, 1);
    tga.insert(tga.end(), 4, 0x40);
    writeBytes(path("pixel.tga"), tga);

    expectRefused(path("rgb.png"), "picture has no alpha channel, but its use needs one \\(alpha-blended overlay\\)",
                  overlay);
    EXPECT_TRUE(load(path("rgb.png")).loaded) << "without the need the same file is fine";
    // Three ways to carry alpha: a fourth sample, palette transparency, and a 32-bit TGA pixel.
    // Each must satisfy the need.
    for (const char* name : {"rgba.png", "keyed.png", "pixel.tga"}) {
        const Refusal result = load(path(name), overlay);
        EXPECT_TRUE(result.loaded) << name << ": " << result.reason;
    }
}

}  // namespace
