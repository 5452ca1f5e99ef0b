// The asset generator as a program: it repeats itself byte for byte (from seeds, not from
// the time or addresses), and a missing font stops it with one line naming the file.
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
#else
constexpr bool ASSETS_GENERATED = false;
const char* const TOOL = "";
const char* const BOLD_FONT = "";
const char* const REGULAR_FONT = "";
#endif

// A few files of every kind: a texture, the grain, an alpha picture, typeset text, a glyph,
// a textured model and a multi-object model.
const char* const SAMPLE = "darkorange,noise.png,surferrobo.png,creds1,agency_fb_23/67.png,octopus_5,cubesmess2";

// Runs the generator; returns its exit status, with its standard error in *errors.
int runGenerator(const fs::path& out, const std::string& boldFont, std::string* errors)
{
    fs::create_directories(out);
    ChildSetup setup;
    setup.output = STREAM_NULL;
    setup.error = STREAM_PIPE;
    ChildProcess generator;
    if (!generator.start(
            {TOOL, "--out", out.string(), "--bold-font", boldFont, "--regular-font", REGULAR_FONT, "--only", SAMPLE},
            setup, errors))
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
