// Faults of the machine under --capture and --video, made real where the machine allows: a
// file-size limit and a small tmpfs stand in for a full disk, signals come from this process
// (never a background job of a script, which would ignore SIGINT), and an address-space limit
// makes memory run out. Every case: the exit status, exactly one line of ours, and every file
// under a final name whole.
#include "image/image_loader.h"
#include "run_program.h"
#include "tests/platform/live_program_fixture.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The lines of ours on stderr (progress lines are the capture's own report, not messages).
std::vector<std::string> ourLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("sablewind: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Every line of stderr is ours or the run's progress: no library talks.
bool onlyOurLines(const std::string& text)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("sablewind: ", 0) != 0 && line.rfind("capture frame ", 0) != 0 &&
            line.rfind("video frame ", 0) != 0 && line.rfind("digest frame ", 0) != 0)
            return false;
    return true;
}

// Every frame_*.png in the folder decodes to a whole 640 × 480 picture; nothing else is there
// (no temporary file is left). Returns how many frames there are, or -1 after a failure.
int checkFramesWhole(const std::string& folder)
{
    int frames = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("frame_", 0) == 0 && entry.path().extension() == ".png") << "left behind: " << name;
        Image image;
        std::string reason;
        EXPECT_TRUE(readPngFile(entry.path().c_str(), image, reason)) << name << ": " << reason;
        EXPECT_EQ(image.width, 640) << name;
        EXPECT_EQ(image.height, 480) << name;
        ++frames;
    }
    return testing::Test::HasFailure() ? -1 : frames;
}

// CI sets CI=true: there a case that cannot run here is a failure, not a skip.
bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

bool writeWhole(const std::string& path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    file.close();
    return !file.fail();
}

// Makes this process root of a user namespace of its own, with a mount namespace of its own:
// there it may mount a tmpfs whatever it was outside (a container's root without the mount
// privilege, or another user). The programs it starts inherit both. The kernel allows it only
// to a process of one thread, and only where user namespaces are enabled.
bool enterOwnMountNamespace(std::string* reason)
{
    const std::string uid = std::to_string(geteuid());
    const std::string gid = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        *reason = std::string("unshare of a user and mount namespace: ") + std::strerror(errno);
        return false;
    }
    if (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", "0 " + uid + " 1") ||
        !writeWhole("/proc/self/gid_map", "0 " + gid + " 1")) {
        *reason = "the new user namespace's identity maps could not be written";
        return false;
    }
    return true;
}

class OfflineFaults : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(access(PROGRAM.c_str(), X_OK), 0) << PROGRAM << " is not built";
        ASSERT_EQ(access((RUN_DIR + "/data").c_str(), F_OK), 0) << NO_DATA;
        scratch = makeTemporaryFolder("sablewind-faults");
        output = scratch + "/stdout.txt";
        errors = scratch + "/stderr.txt";
    }
    void TearDown() override
    {
        if (!mounted.empty())
            umount2(mounted.c_str(), MNT_DETACH);
        if (!scratch.empty())
            fs::remove_all(scratch);
    }

    // Runs the presentation (prefix: a wrapper such as prlimit before it) to its end; one still
    // running after timeoutMs is killed, and gives -1.
    int run(const std::vector<std::string>& prefix, const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment = {}, int timeoutMs = 300000)
    {
        std::vector<std::string> argv = prefix;
        argv.push_back(PROGRAM);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ChildProcess program;
        if (!startLogged(program, argv, environment, RUN_DIR, output, errors))
            return -2;
        int status = -1;
        if (!program.waitFor(timeoutMs, &status))
            program.kill();
        return status;
    }

    // A tmpfs of the given size, mounted for this test: by root where it may, otherwise in a
    // mount namespace of this process's own. False, with the reasons, when neither works.
    bool mountSmallDisk(const std::string& folder, const std::string& size, std::string* reason)
    {
        fs::create_directories(folder);
        const std::string options = "size=" + size;
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            const std::string refused = std::string("mount: ") + std::strerror(errno);
            std::string why;
            if (!enterOwnMountNamespace(&why)) {
                *reason = "cannot mount a small tmpfs here (" + refused + "; " + why + ")";
                return false;
            }
            if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
                *reason =
                    "cannot mount a small tmpfs even in a namespace of its own: " + std::string(std::strerror(errno));
                return false;
            }
        }
        mounted = folder;
        return true;
    }

    std::string stderrText() const { return readFile(errors); }

    std::string scratch;
    std::string output;
    std::string errors;
    std::string mounted;
};

TEST_F(OfflineFaults, AFileSizeLimitEndsTheCaptureWithOneLineNamingTheFrameAndNoCutPicture)
{
    const std::string frames = scratch + "/frames";
    // Smaller than any frame of the presentation's middle as PNG.
    const int status = run({"prlimit", "--fsize=40000", "--"}, {"--capture", frames, "--from", "100", "--to", "101"});
    const std::string said = stderrText();
    EXPECT_EQ(status, 1) << said;
    const std::vector<std::string> lines = ourLines(said);
    ASSERT_EQ(lines.size(), 1u) << said;
    EXPECT_EQ(lines[0].rfind("sablewind: cannot write frame_0000", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("File too large"), std::string::npos) << lines[0];
    EXPECT_TRUE(onlyOurLines(said)) << said;
    EXPECT_GE(checkFramesWhole(frames), 0);
}

TEST_F(OfflineFaults, AFullDiskEndsTheCaptureWithTheSystemsReasonAndEveryNamedFrameWhole)
{
    const std::string disk = scratch + "/disk";
    std::string reason;
    if (!mountSmallDisk(disk, "3m", &reason)) {
        ASSERT_FALSE(underCi()) << reason;
        GTEST_SKIP() << reason << ": the file-size limit case stands in";
    }
    const int status = run({}, {"--capture", disk + "/frames", "--from", "100", "--to", "110"});
    const std::string said = stderrText();
    EXPECT_EQ(status, 1) << said;
    const std::vector<std::string> lines = ourLines(said);
    ASSERT_EQ(lines.size(), 1u) << said;
    EXPECT_EQ(lines[0].rfind("sablewind: cannot write frame_0", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("No space left on device"), std::string::npos) << lines[0];
    EXPECT_TRUE(onlyOurLines(said)) << said;
    EXPECT_GT(checkFramesWhole(disk + "/frames"), 0) << "some frames fit before the disk filled";
}

TEST_F(OfflineFaults, AStoppedCaptureFinishesItsFramesSaysWhichAndExitsAsTheShellExpects)
{
    struct Case {
        int signal;
        int status;
        const char* name;
    } cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}, {SIGHUP, 129, "SIGHUP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string frames = scratch + "/frames_" + c.name;
        ChildProcess program;
        ASSERT_TRUE(startLogged(program, {PROGRAM, "--capture", frames, "--fps", "60", "--from", "100", "--to", "200"},
                                {}, RUN_DIR, output, errors));
        // Stopped while frames are being written: once a few are out.
        for (int i = 0; i < 600 && program.running(); ++i) {
            std::error_code ignored;
            if (fs::exists(frames + "/frame_000003.png", ignored))
                break;
            sleepMs(50);
        }
        program.signal(c.signal);
        int status = -1;
        ASSERT_TRUE(program.waitFor(5000, &status)) << "still running after " << c.name;
        const std::string said = stderrText();
        EXPECT_EQ(status, c.status) << said;
        const std::vector<std::string> lines = ourLines(said);
        ASSERT_EQ(lines.size(), 1u) << said;
        const int whole = checkFramesWhole(frames);
        ASSERT_GT(whole, 0);
        // The line names the last complete frame, and frames 0 to it are exactly what is there.
        char last[32];
        std::snprintf(last, sizeof last, "frame_%06d.png", whole - 1);
        EXPECT_EQ(lines[0], std::string("sablewind: capture stopped by ") + c.name + "; frame_000000.png to " + last +
                                " are complete in '" + frames + "'");
    }
}

TEST_F(OfflineFaults, AFullDiskUnderTheVideoIsToldWithFfmpegsOwnReasonAndLeavesNoFile)
{
    ASSERT_TRUE(haveProgram("ffmpeg")) << "ffmpeg is not installed (scripts/setup.sh installs it)";
    const std::string disk = scratch + "/disk";
    std::string reason;
    if (!mountSmallDisk(disk, "300k", &reason)) {
        ASSERT_FALSE(underCi()) << reason;
        GTEST_SKIP() << reason;
    }
    const int status = run({}, {"--video", disk + "/film.mkv", "--from", "100", "--to", "102"});
    const std::string said = stderrText();
    EXPECT_EQ(status, 1) << said;
    const std::vector<std::string> lines = ourLines(said);
    ASSERT_EQ(lines.size(), 1u) << said;
    EXPECT_NE(lines[0].find("No space left on device"), std::string::npos) << lines[0];
    EXPECT_TRUE(onlyOurLines(said)) << "ffmpeg's other lines stay out of the way: " << said;
    EXPECT_TRUE(fs::is_empty(disk)) << "a partial video was left";
}

TEST_F(OfflineFaults, AFileSizeLimitUnderTheVideoIsToldWithFfmpegsOwnReason)
{
    ASSERT_TRUE(haveProgram("ffmpeg")) << "ffmpeg is not installed (scripts/setup.sh installs it)";
    const int status =
        run({"prlimit", "--fsize=100000", "--"}, {"--video", scratch + "/film.mp4", "--from", "100", "--to", "104"});
    const std::string said = stderrText();
    EXPECT_EQ(status, 1) << said;
    const std::vector<std::string> lines = ourLines(said);
    ASSERT_EQ(lines.size(), 1u) << said;
    EXPECT_NE(lines[0].find("File too large"), std::string::npos) << lines[0];
    EXPECT_TRUE(onlyOurLines(said)) << said;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch))
        EXPECT_EQ(entry.path().extension(), ".txt") << "left behind: " << entry.path();
}

TEST_F(OfflineFaults, TooLittleMemoryIsOneLineAndStatusOneNeverAnAbort)
{
    // Address-space limits from too little to load anything, through start-up, to rendering
    // (the frame writers' and hashers' threads and buffers, the pipe to ffmpeg), up to enough:
    // each run either works or ends with the one line, never with an abort. Every way of
    // rendering offline is tried.
    const std::string frames = scratch + "/frames";
    const std::string film = scratch + "/film.mkv";
    // The limit is the program's own: the ffmpeg it starts lifts it again (a soft limit under an
    // unlimited hard one), found first on the PATH.
    std::string ffmpeg;
    ASSERT_EQ(runCommand({"sh", "-c", "command -v ffmpeg"}, {}, 5000, &ffmpeg), 0) << "ffmpeg is not installed";
    ffmpeg.erase(ffmpeg.find_last_not_of('\n') + 1);
    const std::string wrappers = scratch + "/bin";
    fs::create_directory(wrappers);
    {
        std::ofstream wrapper(wrappers + "/ffmpeg");
        wrapper << "#!/bin/sh\nexec prlimit --as=unlimited -- '" << ffmpeg << "' \"$@\"\n";
    }
    fs::permissions(wrappers + "/ffmpeg", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::map<std::string, std::string> ffmpegUnlimited = {
        {"PATH", wrappers + ":" + (path != nullptr ? path : "/usr/bin:/bin")}};
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } modes[] = {
        {"capture", {"--capture", frames, "--from", "100", "--to", "100.5"}},
        {"digest", {"--digest", "--from", "100", "--to", "100.5"}},
        {"video", {"--video", film, "--from", "100", "--to", "100.5"}},
    };
    for (const auto& mode : modes) {
        bool failedLoading = false;
        bool failedRendering = false;
        bool worked = false;
        for (int megabytes = 40; megabytes <= 100 || (!worked && megabytes <= 400); megabytes += 5) {
            SCOPED_TRACE(std::string(mode.name) + ", " + std::to_string(megabytes) + " MB");
            const int status = run({"prlimit", "--as=" + std::to_string(megabytes * 1000000) + ":unlimited", "--"},
                                   mode.arguments, ffmpegUnlimited, 60000);
            const std::string said = stderrText();
            const std::vector<std::string> lines = ourLines(said);
            if (status == 0) {
                // A finished video names its file; nothing else of ours is said.
                const bool saidOnlyWrote =
                    lines.empty() || (lines.size() == 1 && lines[0] == "sablewind: wrote " + film);
                EXPECT_TRUE(saidOnlyWrote) << said;
                worked = true;
            } else {
                EXPECT_EQ(status, 1) << said;
                ASSERT_EQ(lines.size(), 1u) << said;
                failedLoading |= lines[0] == "sablewind: not enough memory to load the presentation";
                failedRendering |= lines[0] == "sablewind: not enough memory to render the frames";
                EXPECT_TRUE(lines[0] == "sablewind: not enough memory to load the presentation" ||
                            lines[0] == "sablewind: not enough memory to render the frames")
                    << lines[0];
                EXPECT_FALSE(fs::exists(film)) << "a video was left under its final name";
            }
            EXPECT_TRUE(onlyOurLines(said)) << said;
            if (fs::exists(frames)) {
                EXPECT_GE(checkFramesWhole(frames), 0);
            }
            fs::remove_all(frames);
            fs::remove(film);
            if (HasFailure())
                return;
        }
        SCOPED_TRACE(mode.name);
        EXPECT_TRUE(failedLoading) << "no limit was low enough to fail start-up";
        EXPECT_TRUE(failedRendering) << "no limit failed while rendering";
        EXPECT_TRUE(worked) << "no limit up to 400 MB was enough";
    }
}

// The digests are hashed on worker threads: memory running out there (a line, a hash's buffer)
// is the same one line on the rendering thread, never an abort from a worker.
TEST_F(OfflineFaults, TooLittleMemoryForTheDigestsIsOneLineAndStatusOne)
{
    bool failed = false;
    for (int megabytes = 40; megabytes <= 100; megabytes += 5) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const int status = run({"prlimit", "--as=" + std::to_string(megabytes * 1000000), "--"},
                               {"--digest", "--from", "100", "--to", "100.5"});
        const std::string said = stderrText();
        const std::vector<std::string> lines = ourLines(said);
        EXPECT_TRUE(onlyOurLines(said)) << said;
        if (status == 0) {
            EXPECT_TRUE(lines.empty()) << said;
            continue;
        }
        failed = true;
        EXPECT_EQ(status, 1) << said;
        ASSERT_EQ(lines.size(), 1u) << said;
        EXPECT_TRUE(lines[0] == "sablewind: not enough memory to load the presentation" ||
                    lines[0] == "sablewind: not enough memory to render the frames")
            << lines[0];
    }
    EXPECT_TRUE(failed) << "no limit was low enough to fail";
}

}  // namespace
