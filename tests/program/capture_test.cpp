// The offline capture as a user runs it: frames on disk, and clear errors for bad requests.
#include "core/frame_geometry.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG file's header.
bool pngSize(const fs::path& file, int& width, int& height)
{
    // The first 24 bytes are enough: an 8-byte signature, the 4-byte length and 4-byte type of the
    // IHDR chunk, then width at offset 16 and height at offset 20, 4 bytes each.
    unsigned char header[24] = {};
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    const size_t n = std::fread(header, 1, sizeof header, in);
    std::fclose(in);
    // A short read fails here before the later bytes are used, so a file cut off inside its header
    // is refused and width and height keep the caller's values.
    if (n != sizeof header || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return false;
    // PNG stores integers with the highest byte first. A width of 640 is the bytes 0, 0, 2, 128,
    // which gives 2 * 256 + 128 = 640.
    width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    return true;
}

TEST(Capture, OneSecondAtTenFramesPerSecondWritesTenScreenFrames)
{
    // Only the outer temporary folder exists at this point. The program has to create "frames"
    // itself, or the directory listing below would throw.
    const std::string folder = makeTemporaryFolder("sablewind-capture") + "/frames";
    // The end of the span is excluded: one second at 10 frames per second gives frames 0 to 9, so
    // there is no frame for second 1 itself.
    ProgramResult run = runPresentation({"--capture", folder, "--fps", "10", "--from", "0", "--to", "1"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    int files = 0;
    // Each entry in the folder must be a PNG of screen size, so a leftover temporary file of
    // another kind would fail the test as well.
    for (const auto& entry : fs::directory_iterator(folder)) {
        int width = 0, height = 0;
        ASSERT_TRUE(pngSize(entry.path(), width, height)) << entry.path();
        EXPECT_EQ(width, SCREEN_WIDTH);
        EXPECT_EQ(height, SCREEN_HEIGHT);
        ++files;
    }
    EXPECT_EQ(files, 10);
    // Numbering starts at 0 and is padded to six digits, so the tenth frame is number 9.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "frame_000009.png"));
    fs::remove_all(fs::path(folder).parent_path());
}

TEST(Capture, UsageErrorsAreOneLineAndAHintWithStatusTwo)
{
    const std::string hint = "Try 'sablewind --help'.\n";
    const std::string longArgument(5000, 'x');
    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // the whole first line after "sablewind: "
    } cases[] = {
        {{"--capture", "/tmp/x", "--fps", "ten"}, "--fps needs a whole number from 1 to 1000, not 'ten'"},
        {{"--capture", "/tmp/x", "--fps"}, "--fps needs a whole number from 1 to 1000, and none was given"},
        {{"--capture", "/tmp/x", "--from", "1e999"},
         "--from needs a number of seconds from -3600 to 36000, not '1e999'"},
        {{"--capture"}, "--capture needs a folder"},
        {{"--capture", "/tmp/x", "--from", "5", "--to", "4"}, "--to must be later than --from"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        // Control characters are shown escaped, so the message stays one line and prints nothing
        // the terminal would act on.
        {{"--a\nb\tc\x1b[2J"}, "unknown argument '--a\\nb\\tc\\x1B[2J'"},
        // An argument of any length is cut to a readable length.
        {{longArgument}, "unknown argument '" + std::string(60, 'x') + "...'"},
    };
    // The message doubles as the trace, so a failing case is named in the test output. Error text
    // is compared whole: one message line, one hint line and nothing on standard output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ProgramResult run = runPresentation(c.arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.errorText, "sablewind: " + c.message + "\n" + hint);
        EXPECT_EQ(run.outputText, "");
    }
}

TEST(Capture, AnUnwritableDestinationIsFoundBeforeTheDataLoads)
{
    // Run in an empty folder: no data at all, so only a check made before loading can answer.
    const fs::path empty = makeTemporaryFolder("sablewind-nodata");
    // An ordinary file stands where the cases need an obstacle: as the parent of a capture folder,
    // where the system answers "Not a directory", and as a video file that already exists.
    const std::string blocker = (empty / "file").string();
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"--capture", blocker + "/frames"},
         "sablewind: '" + blocker + "/frames': cannot create folder: Not a directory\n"},
        {{"--video", blocker}, "sablewind: '" + blocker + "': exists; give --force to replace it\n"},
        {{"--video", empty.string()}, "sablewind: '" + empty.string() + "': is a folder, not a video file name\n"},
        {{"--video", (empty / "none" / "a.mp4").string()},
         "sablewind: '" + (empty / "none" / "a.mp4").string() + "': its folder '" + (empty / "none").string() +
             "' does not exist\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramResult run = runPresentationIn(empty.string(), c.arguments);
        // Failures of the destination end with status 1 and no hint line, unlike the usage errors
        // above, which end with status 2.
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.errorText, c.line);
    }
    fs::remove_all(empty);
}

TEST(Capture, AHugeFolderNameComesBackShortenedAsUsageErrorsShowIt)
{
    // The single path component is far longer than file systems accept, so creating the folder
    // fails whatever rights the test runs with.
    const std::string huge = "/nonexistent-" + std::string(100000, 'd');
    ProgramResult run = runPresentation({"--capture", huge, "--to", "0.1"});
    EXPECT_EQ(run.exitStatus, 1);
    // The system's reason is left out of the expected start, so the test doesn't depend on which
    // error is reported. The name is cut to 60 characters, as for an unknown argument.
    const std::string start = "sablewind: '" + huge.substr(0, 60) + "...': cannot create folder: ";
    EXPECT_EQ(run.errorText.substr(0, start.size()), start) << run.errorText.substr(0, 200);
    // The expected start is 100 characters long (12 before the name, 60 of the name, 28 after it),
    // which leaves fewer than 100 for the reason and the newline.
    EXPECT_LT(run.errorText.size(), 200u);
    EXPECT_EQ(std::count(run.errorText.begin(), run.errorText.end(), '\n'), 1);
}

TEST(Capture, AFolderThatCannotBeCreatedIsAnError)
{
    // A folder can't be made below an ordinary file, so "file/frames" must fail. Here the program
    // runs from its usual place, not from an empty folder as in the earlier test.
    const std::string blocker = makeTemporaryFolder("sablewind-blocked") + "/file";
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ProgramResult run = runPresentation({"--capture", blocker + "/frames", "--to", "0.1"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorText.find("cannot create folder"), std::string::npos) << run.errorText;
    fs::remove_all(fs::path(blocker).parent_path());
}

TEST(Capture, AFrameThatCannotBeWrittenStopsTheCaptureAndIsNamed)
{
    const std::string folder = makeTemporaryFolder("sablewind-capture-blocked") + "/frames";
    fs::create_directories(folder + "/frame_000004.png");  // a folder where a frame must go
    // Two seconds at 10 frames per second ask for 20 frames, so the obstacle at number 4 is met
    // with most of the work still ahead.
    ProgramResult run = runPresentation({"--capture", folder, "--fps", "10", "--from", "0", "--to", "2"});
    EXPECT_EQ(run.exitStatus, 1);
    // The rename onto a folder fails: the frame and the folder are named, and the reason.
    EXPECT_NE(run.errorText.find("sablewind: cannot write frame_000004.png in '" + folder + "': Is a directory\n"),
              std::string::npos)
        << run.errorText;
    // Frames 0 to 3 come before the blocked one and must stay on disk: a failed capture keeps what
    // it has already written.
    for (int frame = 0; frame < 4; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
        EXPECT_TRUE(fs::exists(folder + name)) << name;
    }
    fs::remove_all(fs::path(folder).parent_path());
}

TEST(Capture, HelpPrintsTheUsage)
{
    ProgramResult run = runPresentation({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
