// The golden digest of the whole timeline: every frame of 0–290 s at 60 frames per second,
// folded into one SHA-256 per second of demo time and compared with the recorded table in
// tests/golden/timeline_60fps.txt (by scripts/compare-golden.sh). Any change to any pixel of any frame shows up here, so a
// faster path that changes nothing passes and one that changes anything names the seconds.
//
// The table changes only on purpose: scripts/golden-digest.sh writes it anew, and the commit
// that does so says why the pictures changed.
#include "core/frame_geometry.h"
#include "run_program.h"

#include "program/frame_digest.h"
#include "image/image_loader.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct DigestLine {
    long frame = -1;
    double seconds = 0;
    std::string hex;
};

std::vector<DigestLine> parseDigests(const std::string& text)
{
    std::vector<DigestLine> lines;
    std::istringstream in(text);
    DigestLine line;
    while (in >> line.frame >> line.seconds >> line.hex)
        lines.push_back(line);
    return lines;
}

TEST(GoldenDigest, EveryFrameOfTheWholeTimelineMatchesTheRecordedTable)
{
    // The fold and the comparison are scripts/compare-golden.sh's, the ones every other target's
    // stage compares with, so there is one way to read the table.
    const std::vector<std::string> program = presentationCommand();
    std::string command = "bash '" SABLEWIND_SOURCE_DIR "/scripts/compare-golden.sh' --all";
    std::string runner;
    for (size_t i = 0; i + 1 < program.size(); ++i)
        runner += (i ? " " : "") + program[i];
    if (!runner.empty())
        command += " --runner '" + runner + "'";
    command += " '" SABLEWIND_RUN_DIR "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        said.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the timeline drew other pictures:\n" << said;
    EXPECT_NE(said.find(" 290 of 290 golden seconds matched"), std::string::npos) << said;
}

TEST(GoldenDigest, DigestsAreThoseOfTheBytesACapturedFrameDecodesTo)
{
    // Eight frames across the cut from the dunes to the cubes, written by parallel workers:
    // each file must hold its own frame, the one its digest line describes.
    const std::string folder = makeTemporaryFolder("sablewind-digest") + "/frames";
    const std::vector<std::string> range = {"--fps", "2", "--from", "80", "--to", "84"};
    std::vector<std::string> capture = {"--capture", folder};
    capture.insert(capture.end(), range.begin(), range.end());
    ASSERT_EQ(runPresentation(capture).exitStatus, 0);
    std::vector<std::string> digest = {"--digest"};
    digest.insert(digest.end(), range.begin(), range.end());
    ProgramResult run = runPresentation(digest);
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    const std::vector<DigestLine> lines = parseDigests(run.outputText);
    ASSERT_EQ(lines.size(), 8u);
    for (const DigestLine& line : lines) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06ld.png", line.frame);
        Image frame;
        std::string reason;
        ASSERT_TRUE(readPngFile((fs::path(folder) / name).c_str(), frame, reason)) << reason;
        ASSERT_EQ(frame.width, SCREEN_WIDTH);
        ASSERT_EQ(frame.height, SCREEN_HEIGHT);
        EXPECT_EQ(screenFrameDigest(frame.pixels), line.hex) << name;
        EXPECT_NEAR(line.seconds, 80 + line.frame / 2.0, 1e-4);
    }
    fs::remove_all(fs::path(folder).parent_path());
}

}  // namespace

// The frames are hashed on several threads, the lines printed in frame order; when standard
// output cannot take them (a full disk), the run ends with one line of ours and status 1.
TEST(DigestOutput, AFullStandardOutputIsOneLineAndStatusOne)
{
    std::string command = "cd '" SABLEWIND_RUN_DIR "' &&";
    for (const std::string& word : presentationCommand())
        command += " '" + word + "'";
    const std::string errors = makeTemporaryFolder("digest_full") + "/stderr";
    command += " --digest --from 0 --to 2 >/dev/full 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(errors);
    std::string line, ours;
    int lines = 0;
    while (std::getline(in, line))
        if (line.rfind("sablewind: ", 0) == 0) {
            ours = line;
            ++lines;
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(ours, "sablewind: cannot write the digests to standard output");
}
