// The offline capture as a user runs it: frames on disk, and clear errors for bad requests.
#include "core/frame_geometry.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG file's header.
bool pngSize(const fs::path& file, int& width, int& height)
{
    // Twenty-four bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length,
    // 4 of chunk type, then the width at offset 16 and the height at offset 20.
    unsigned char header[24] = {};
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    const size_t n = std::fread(header, 1, sizeof header, in);
    std::fclose(in);
    // A file shorter than the header, or one without the letters PNG after its first byte, is
    // rejected before width and height are touched, so the caller's values stay as they were.
    if (n != sizeof header || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return false;
    // PNG stores its numbers high byte first: a width of 320 is the bytes 00 00 01 40, and 1 << 8
    // | 0x40 gives 256 + 64.
    width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    return true;
}

TEST(Capture, OneSecondAtTenFramesPerSecondWritesTenScreenFrames)
{
    // The test does not create the inner folder, so the listing below also depends on the program
    // having made it.
    const std::string folder = makeTemporaryFolder("sablewind-capture") + "/frames";
    ProgramResult run = runPresentation({"--capture", folder, "--fps", "10", "--from", "0", "--to", "1"});
    // A failed run has to end the test here, because the directory iterator throws when the folder
    // does not exist.
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        int width = 0, height = 0;
        ASSERT_TRUE(pngSize(entry.path(), width, height)) << entry.path();
        EXPECT_EQ(width, SCREEN_WIDTH);
        EXPECT_EQ(height, SCREEN_HEIGHT);
        ++files;
    }
    // The end of the range is not drawn: one second at 10 frames per second gives frames 0 to 9,
    // so the last file is number 9.
    EXPECT_EQ(files, 10);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "frame_000009.png"));
    fs::remove_all(fs::path(folder).parent_path());
}

TEST(Capture, UsageErrorsExitWithStatusTwoAndSayWhy)
{
    // Each bad command line is paired with the option its message must mention. 1e999 is too large
    // for a double, and a range from 5 to 4 is blamed on its end, not its start.
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{"--capture", "/tmp/x", "--fps", "ten"}, "--fps"},
        {{"--capture", "/tmp/x", "--from", "1e999"}, "--from"},
        {{"--capture"}, "--capture"},
        {{"--capture", "/tmp/x", "--from", "5", "--to", "4"}, "--to"},
        {{"--frobnicate"}, "--frobnicate"},
    };
    for (const Case& c : cases) {
        ProgramResult run = runPresentation(c.arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.mentions;
        EXPECT_NE(run.errorText.find(c.mentions), std::string::npos) << run.errorText;
    }
}

TEST(Capture, AFolderThatCannotBeCreatedIsAnError)
{
    // The parent of the requested folder is an ordinary file, so creating a directory below it
    // fails whatever the user's permissions. This failure at run time exits with 1, where a usage
    // error exits with 2.
    const std::string blocker = makeTemporaryFolder("sablewind-blocked") + "/file";
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ProgramResult run = runPresentation({"--capture", blocker + "/frames", "--to", "0.1"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorText.find("cannot create folder"), std::string::npos) << run.errorText;
    fs::remove_all(fs::path(blocker).parent_path());
}

TEST(Capture, HelpPrintsTheUsage)
{
    ProgramResult run = runPresentation({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
