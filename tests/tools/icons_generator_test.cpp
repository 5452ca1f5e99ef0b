// The icon generator as a program: each size repeats or averages the emblem's pixels as its
// header comment says (alpha-weighted, so a transparent rim adds no dark fringe), and a file
// that is not a usable emblem stops it with one line and status 1.
#include "image/image.h"
#include "image/image_loader.h"
#include "image/png_writer.h"
#include "platform/posix/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int SIZES[] = {16, 32, 64, 128};

constexpr uint32_t OPAQUE_RED = 0xFFFF0000;
constexpr uint32_t CLEAR_BLUE = 0x000000FF;
constexpr uint32_t OPAQUE_GREY = 0xFF808080;

class IconGenerator : public ::testing::Test {
protected:
    fs::path scratch;

    void SetUp() override
    {
        scratch = fs::temp_directory_path() / ("sablewind_icons_" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs make_icons on the emblem into scratch/out; returns its status, stderr in *errors.
    int run(const fs::path& emblem, std::string* errors)
    {
        ChildSetup setup;
        setup.output = STREAM_NULL;
        setup.error = STREAM_PIPE;
        ChildProcess generator;
        if (!generator.start({SABLEWIND_ICON_TOOL, emblem.string(), (scratch / "out").string()}, setup, errors))
            return -1;
        *errors = generator.readOutput();
        return generator.wait();
    }

    Image icon(int size)
    {
        const std::string side = std::to_string(size);
        const fs::path path = scratch / "out" / (side + "x" + side) / "sablewind.png";
        Image image;
        std::string reason;
        EXPECT_TRUE(readPngFile(path.string().c_str(), image, reason)) << path << ": " << reason;
        return image;
    }
};

// A 32×32 emblem of 2×2 blocks: the top half's blocks hold two opaque red and two clear blue
// pixels (red left, blue right), the bottom half is opaque grey.
std::vector<uint32_t> blockEmblem()
{
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[size_t(y) * 32 + x] = y >= 16 ? OPAQUE_GREY : (x % 2 == 0 ? OPAQUE_RED : CLEAR_BLUE);
    return pixels;
}

TEST_F(IconGenerator, RepeatsOrAveragesTheEmblemForEverySize)
{
    const std::vector<uint32_t> emblem = blockEmblem();
    std::string errors;
    ASSERT_TRUE(writePngRgba((scratch / "emblem.png").string(), emblem.data(), 32, 32, &errors)) << errors;
    ASSERT_EQ(run(scratch / "emblem.png", &errors), 0) << errors;

    // 16: each pixel averages one block. Alpha (255 + 255 + 0 + 0) / 4 rounds to 128; the
    // colour weighs only the opaque pixels, so the red stays pure red, with no blue in it.
    const Image small = icon(16);
    ASSERT_EQ(small.width, 16);
    ASSERT_EQ(small.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(small.pixels[y * 16 + x], y >= 8 ? OPAQUE_GREY : 0x80FF0000u) << x << "," << y;

    // 32 averages single pixels: the emblem, a fully transparent pixel written as 0.
    const Image same = icon(32);
    ASSERT_EQ(same.width, 32);
    for (int i = 0; i < 32 * 32; ++i)
        ASSERT_EQ(same.pixels[i], emblem[size_t(i)] >> 24 == 0 ? 0u : emblem[size_t(i)]) << i;

    // 64 and 128 repeat each pixel, colour and alpha as they are, in a 2×2 or 4×4 square.
    for (int size : {64, 128}) {
        SCOPED_TRACE(size);
        const Image large = icon(size);
        ASSERT_EQ(large.width, size);
        ASSERT_EQ(large.height, size);
        const int factor = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(large.pixels[y * size + x], emblem[size_t(y / factor) * 32 + x / factor]) << x << "," << y;
    }
}

struct BadEmblem {
    const char* name;
    const char* bytes;  // written as the file; nullptr: no file at all
    int width, height;  // otherwise a PNG of this size
};

TEST_F(IconGenerator, RefusesWhatIsNotAUsableEmblemInOneLine)
{
    const BadEmblem cases[] = {
        {"missing", nullptr, 0, 0},
        {"not a PNG", "this is not a picture\n", 0, 0},
        {"not square", "", 32, 16},
        {"side not dividing the sizes", "", 24, 24},
    };
    for (const BadEmblem& bad : cases) {
        SCOPED_TRACE(bad.name);
        const fs::path path = scratch / "emblem.png";
        fs::remove(path);
        if (bad.bytes != nullptr && bad.width == 0) {
            std::ofstream(path, std::ios::binary) << bad.bytes;
        } else if (bad.bytes != nullptr) {
            const std::vector<uint32_t> pixels(size_t(bad.width) * bad.height, OPAQUE_GREY);
            std::string problem;
            ASSERT_TRUE(writePngRgba(path.string(), pixels.data(), bad.width, bad.height, &problem)) << problem;
        }
        std::string errors;
        EXPECT_EQ(run(path, &errors), 1) << errors;
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.rfind("make_icons: ", 0), 0u) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
        EXPECT_FALSE(fs::exists(scratch / "out")) << "no icon is written from a refused emblem";
    }
}

}  // namespace
