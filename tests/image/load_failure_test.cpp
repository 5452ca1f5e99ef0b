// Every way a recognised image file can fail to load ends the process with status 1 after
// exactly one line on stderr that names the file and the reason.
#include "fixture_files.h"
#include "image/image_set.h"

#include <png.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using LoadFailure = TempFolderTest;

// The whole of stderr must be this one line: "sablewind: <path ending in name>: <reason>".
std::string oneLine(const std::string& name, const std::string& reasonPattern)
{
    return "^sablewind: [^\n]*/" + name + ": " + reasonPattern + "\n$";
}

void load(const std::string& path)
{
    ImageSet set;
    set.setup(4, 4, 0);
    set.loadPng(path.c_str());
}

PngFixture gradient(int width, int height)
{
    PngFixture f;
    f.width = width;
    f.height = height;
    for (int i = 0; i < width * height * 3; ++i)
        f.rows.push_back(uint8_t(i * 7));
    return f;
}

TEST_F(LoadFailure, MissingFilesAreReported)
{
    EXPECT_EXIT(load(path("missing.png")), ::testing::ExitedWithCode(1),
                oneLine("missing\\.png", "cannot open file: No such file or directory"));
    EXPECT_EXIT(load(path("missing.tga")), ::testing::ExitedWithCode(1),
                oneLine("missing\\.tga", "cannot open file: No such file or directory"));
}

TEST_F(LoadFailure, DamagedPngFilesAreReported)
{
    ASSERT_TRUE(writePngFixture(path("good.png"), gradient(64, 64)));
    const std::vector<uint8_t> good = readBytes(path("good.png"));
    ASSERT_GT(good.size(), 100u);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'J';
    std::vector<uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<uint8_t> badHeaderCrc = good;
    badHeaderCrc[29] ^= 0xFF;  // last byte of the IHDR checksum
    std::vector<uint8_t> laterSignatureBytesBroken = good;
    laterSignatureBytesBroken[6] = 0;  // only the first four bytes are checked before libpng
    const Case cases[] = {
        {"signature.png", badSignature, "not a PNG file \\(bad signature\\)"},
        {"short.png", {0x89, 'P'}, "not a PNG file \\(bad signature\\)"},
        {"empty.png", {}, "not a PNG file \\(bad signature\\)"},
        {"truncated.png", truncated, "PNG decoding failed: [^\n]+"},
        {"crc.png", badHeaderCrc, "PNG decoding failed: [^\n]+"},
        {"signature_tail.png", laterSignatureBytesBroken, "PNG decoding failed: [^\n]+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(c.name), c.bytes);
        std::string escaped = c.name;
        escaped.insert(escaped.find('.'), "\\");
        EXPECT_EXIT(load(path(c.name)), ::testing::ExitedWithCode(1), oneLine(escaped, c.reason));
    }
}

TEST_F(LoadFailure, DamagedOrUnsupportedTgaFilesAreReported)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> header;
        size_t pixelBytes;
        const char* reason;
    };
    const Case cases[] = {
        {"header.tga", std::vector<uint8_t>(10, 0), 0, "truncated TGA header"},
        {"pixels.tga", tgaHeader(2, 2), 15, "truncated TGA: file shorter than its header says"},
        {"id.tga", tgaHeader(1, 1, 32, 8, 2, 0, 200), 0, "truncated TGA: file shorter than its header says"},
        {"rle.tga", tgaHeader(1, 1, 32, 8, 10), 4, "unsupported TGA: image type 10 [^\n]*"},
        {"mapped.tga", tgaHeader(1, 1, 8, 0, 1, 1), 4, "unsupported TGA: colour-mapped"},
        {"depth.tga", tgaHeader(1, 1, 24), 3, "unsupported TGA: 24 bits per pixel \\(only 32\\)"},
        {"mirrored.tga", tgaHeader(1, 1, 32, 0x18), 4, "unsupported TGA: right-to-left or interleaved rows"},
        {"empty.tga", tgaHeader(0, 5), 0, "unsupported TGA: picture size 0 x 5"},
        {"huge.tga", tgaHeader(65535, 65535), 4, "unsupported TGA: picture size 65535 x 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.header;
        bytes.insert(bytes.end(), c.pixelBytes, 0x5A);
        writeBytes(path(c.name), bytes);
        std::string escaped = c.name;
        escaped.insert(escaped.find('.'), "\\");
        EXPECT_EXIT(load(path(c.name)), ::testing::ExitedWithCode(1), oneLine(escaped, c.reason));
    }
}

}  // namespace
