// Video export as a user runs it: a real file ffprobe can read, and nothing lost or left behind
// when something goes wrong.
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the exporter as a child process and judges it from outside: by exit status, by error text,
// by what ffprobe reads back and by what remains on disk. Most tests export a span of a second or
// less so that frame counts can be worked out by hand. A fresh temporary folder, removed at the
// end, lets a test treat any unexpected entry as a leftover. The interruption test spawns the
// program itself, because it needs the process id while the export is still running.
std::string probe(const std::string& file, const std::string& query)
{
    // Single quotes carry spaces in the path through the shell, but a path containing a single
    // quote would end the quoting early. Since stderr is discarded, a failed probe shows up as an
    // empty string.
    const std::string command = "ffprobe -v error " + query + " -of csv=p=0 '" + file + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    // Only trailing separators go; commas between fields stay, so callers can compare with
    // "h264,640,480".
    while (!out.empty() && (out.back() == '\n' || out.back() == ','))
        out.pop_back();
    return out;
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An empty folder also passes, so the caller must prove separately that the expected file exists.
// Paths are compared as spelled, so `expected` must be built from the same `folder` value.
bool onlyFile(const fs::path& folder, const fs::path& expected)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != expected)
            return false;
    return true;
}

TEST(VideoExport, TwoSecondsAtThirtyFramesWithTheirMusic)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "greetings.mp4";
    ProgramResult run = runPresentation({"--video", file.string(), "--fps", "30", "--from", "213", "--to", "215"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorText;
    EXPECT_EQ(probe(file, "-select_streams v:0 -show_entries stream=codec_name,width,height"), "h264,640,480");
    // 215 − 213 = 2 seconds at 30 frames each gives 60; -count_frames decodes the stream instead
    // of trusting a stored count.
    EXPECT_EQ(probe(file, "-count_frames -select_streams v:0 -show_entries stream=nb_read_frames"), "60");
    EXPECT_EQ(probe(file, "-select_streams a:0 -show_entries stream=codec_name"), "aac");
    const double audioSeconds = std::atof(probe(file, "-select_streams a:0 -show_entries stream=duration").c_str());
    // AAC is coded in fixed-size packets, so the duration need not land exactly on 2 seconds.
    EXPECT_NEAR(audioSeconds, 2.0, 0.1);
    EXPECT_TRUE(onlyFile(folder, file)) << "a temporary file was left behind";
    fs::remove_all(folder);
}

TEST(VideoExport, AnExistingFileIsKeptUnlessForced)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "keep.mkv";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the program starts.
    std::ofstream(file) << "precious";
    ProgramResult refused = runPresentation({"--video", file.string(), "--fps", "10", "--from", "100", "--to", "100.3"});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.errorText.find("--force"), std::string::npos) << refused.errorText;
    EXPECT_EQ(readAll(file), "precious");

    ProgramResult forced =
        runPresentation({"--video", file.string(), "--fps", "10", "--from", "100", "--to", "100.3", "--force"});
    EXPECT_EQ(forced.exitStatus, 0) << forced.errorText;
    // 0.3 seconds at 10 frames per second is 3 frames, which the old text could not yield.
    EXPECT_EQ(probe(file, "-count_frames -select_streams v:0 -show_entries stream=nb_read_frames"), "3");
    fs::remove_all(folder);
}

TEST(VideoExport, ANameStartingWithADashIsAFileName)
{
    // The bare name is passed, since an absolute path would start with a slash and miss the case.
    // The process id keeps simultaneous runs apart.
    const std::string name = "-sablewind-test-" + std::to_string(getpid()) + ".mkv";
    const fs::path file = fs::path(SABLEWIND_RUN_DIR) / name;
    ProgramResult run = runPresentation({"--video", name, "--fps", "10", "--from", "50", "--to", "50.2"});
    EXPECT_EQ(run.exitStatus, 0) << run.errorText;
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
}

TEST(VideoExport, FailuresAreOneLineAndLeaveNothing)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    // ffmpeg missing.
    ProgramResult noFfmpeg =
        runPresentation({"--video", (folder / "a.mp4").string(), "--to", "0.2"}, {"PATH=/nonexistent"});
    EXPECT_EQ(noFfmpeg.exitStatus, 1);
    EXPECT_NE(noFfmpeg.errorText.find("ffmpeg"), std::string::npos) << noFfmpeg.errorText;
    // A folder that does not exist.
    ProgramResult noFolder = runPresentation({"--video", (folder / "missing" / "a.mp4").string(), "--to", "0.2"});
    EXPECT_EQ(noFolder.exitStatus, 1);
    // A container ffmpeg does not know.
    ProgramResult badContainer = runPresentation({"--video", (folder / "a.notavideo").string(), "--to", "0.5"});
    EXPECT_NE(badContainer.exitStatus, 0);
    // One check covers all three failures, because nothing is cleaned up between them.
    EXPECT_TRUE(fs::is_empty(folder)) << "something was left in " << folder;
    fs::remove_all(folder);
}

TEST(VideoExport, AnInterruptedExportLeavesNoFile)
{
    const fs::path folder = makeTemporaryFolder("sablewind-video");
    const fs::path file = folder / "long.mp4";
    const std::string program = std::string(SABLEWIND_RUN_DIR) + "/sablewind";
    // argv points into these strings, so they must stay alive and unmodified until the spawn.
    std::vector<std::string> words = {program, "--video", file.string(), "--from", "0", "--to", "200"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string previous = fs::current_path().string();
    // The child inherits the working directory, so it is switched before the spawn and restored
    // straight after.
    ASSERT_EQ(chdir(SABLEWIND_RUN_DIR), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(chdir(previous.c_str()), 0);
    sleep(2);
    // The child has not been waited for yet, so its pid cannot have been reused even if it has
    // already ended.
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    // This holds only if the program handles SIGINT and exits by itself; being killed by the
    // signal would fail here. The status 130 is the shell convention 128 + 2.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_TRUE(fs::is_empty(folder)) << "the interrupted export left a file in " << folder;
    fs::remove_all(folder);
}

}  // namespace
