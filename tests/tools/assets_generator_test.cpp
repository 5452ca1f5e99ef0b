// The asset generator as a program: it repeats itself byte for byte (from seeds, not from
// the time or addresses), it draws the desktop icons from the emblem it writes, and a missing
// font stops it with one line naming the file.
#include "image/image.h"
#include "image/image_loader.h"
#include "platform/posix/child_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef SABLEWIND_ASSETS_GENERATED
constexpr bool ASSETS_GENERATED = true;
const char* const TOOL = SABLEWIND_ASSET_TOOL;
const char* const BOLD_FONT = SABLEWIND_BOLD_FONT;
const char* const REGULAR_FONT = SABLEWIND_REGULAR_FONT;
const char* const BUILD_ICONS = SABLEWIND_ICON_DIR;
#else
constexpr bool ASSETS_GENERATED = false;
const char* const TOOL = "";
const char* const BOLD_FONT = "";
const char* const REGULAR_FONT = "";
const char* const BUILD_ICONS = "";
#endif

// A few files of every kind: a texture, the grain, an alpha picture, typeset text, a glyph,
// a textured model and a multi-object model.
const char* const SAMPLE = "darkorange,noise.png,surferrobo.png,creds1,agency_fb_23/67.png,octopus_5,cubesmess2";

// Runs the generator on the files whose path holds one of only's texts, and writes the icons
// into icons when it is not empty; returns its exit status, with its standard error in *errors.
int runGenerator(const fs::path& out, const std::string& boldFont, std::string* errors, const char* only = SAMPLE,
                 const fs::path& icons = {})
{
    fs::create_directories(out);
    ChildSetup setup;
    setup.output = STREAM_NULL;
    setup.error = STREAM_PIPE;
    std::vector<std::string> arguments = {
        TOOL, "--out", out.string(), "--bold-font", boldFont, "--regular-font", REGULAR_FONT, "--only", only};
    if (!icons.empty()) {
        arguments.push_back("--icons");
        arguments.push_back(icons.string());
    }
    ChildProcess generator;
    if (!generator.start(arguments, setup, errors))
        return -1;
    *errors = generator.readOutput();
    return generator.wait();
}

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<fs::path> filesBelow(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root));
    std::sort(files.begin(), files.end());
    return files;
}

class AssetGenerator : public ::testing::Test {
protected:
    fs::path scratch;

    void SetUp() override
    {
        if (!ASSETS_GENERATED)
            GTEST_SKIP() << "the build was configured with SABLEWIND_ASSETS=OFF";
        scratch = fs::temp_directory_path() / ("sablewind_assets_" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override
    {
        if (!scratch.empty())
            fs::remove_all(scratch);
    }
};

TEST_F(AssetGenerator, WritesTheSameBytesOnEveryRun)
{
    std::string errors;
    ASSERT_EQ(runGenerator(scratch / "first", BOLD_FONT, &errors), 0) << errors;
    ASSERT_EQ(runGenerator(scratch / "second", BOLD_FONT, &errors), 0) << errors;
    std::vector<fs::path> first = filesBelow(scratch / "first"), second = filesBelow(scratch / "second");
    ASSERT_EQ(first.size(), 7u) << "one file per sample entry";
    ASSERT_EQ(first, second);
    for (const fs::path& file : first) {
        SCOPED_TRACE(file.string());
        std::string bytes = readBytes(scratch / "first" / file);
        EXPECT_EQ(bytes, readBytes(scratch / "second" / file));
        // The build ran the same generator into the run folder.
        EXPECT_EQ(bytes, readBytes(fs::path(SABLEWIND_RUN_DIR) / file));
    }
}

Image readPicture(const fs::path& path)
{
    Image image;
    std::string reason;
    EXPECT_TRUE(readPngFile(path.string().c_str(), image, reason)) << path << ": " << reason;
    return image;
}

TEST_F(AssetGenerator, DrawsTheIconsFromTheEmblemItWrites)
{
    std::string errors;
    ASSERT_EQ(runGenerator(scratch / "out", BOLD_FONT, &errors, "exypn", scratch / "icons"), 0) << errors;
    const Image emblem = readPicture(scratch / "out" / "data" / "am" / "exypn.png");
    ASSERT_GT(emblem.width, 0);
    ASSERT_EQ(emblem.width, emblem.height);
    for (int size : {16, 32, 64, 128}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const fs::path name = fs::path(side + "x" + side) / "sablewind.png";
        const Image icon = readPicture(scratch / "icons" / name);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The build drew its icons the same way.
        EXPECT_EQ(readBytes(scratch / "icons" / name), readBytes(fs::path(BUILD_ICONS) / name));
        // The emblem's own size and above: its pixels as they are (the transparent ones as 0 at
        // its own size), each repeated in a square. The averaged sizes' arithmetic has a test of
        // its own (assets_icons_test.cpp).
        if (size < emblem.width)
            continue;
        const int factor = size / emblem.width;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint32_t expected = emblem.pixels[size_t(y / factor) * emblem.width + x / factor];
                if (factor == 1 && expected >> 24 == 0)
                    expected = 0;
                ASSERT_EQ(icon.pixels[size_t(y) * size + x], expected) << x << "," << y;
            }
    }
}

TEST_F(AssetGenerator, MissingFontStopsWithOneLineNamingTheFile)
{
    std::string missing = (scratch / "no-such-font.ttf").string();
    std::string errors;
    EXPECT_EQ(runGenerator(scratch / "out", missing, &errors), 1);
    EXPECT_NE(errors.find(missing), std::string::npos) << errors;
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_FALSE(fs::exists(scratch / "out" / "data")) << "nothing is written before the fonts are open";
}

}  // namespace
