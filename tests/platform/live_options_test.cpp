// The live program's desktop habits on a private Xvfb server: Alt+Enter between full screen and
// a window, --start, the seek and fog keys as the screen shows them, the usage errors of --start
// and --display, and frame pacing.
#include "image/image.h"
#include "image/image_loader.h"
#include "run_program.h"
#include "tests/platform/frame_match.h"
#include "tests/platform/live_program_fixture.h"
#include "tests/platform/live_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using LiveOptionsTest = LiveProgramFixture;

// The closest of the captured frames of [from, to) at 10 frames a second.
double closestCapturedFrame(const Screenshot& screen, double from, double to, std::string* reason)
{
    const std::string folder = makeTemporaryFolder("live_options_capture");
    const ProgramResult run = runPresentation(
        {"--capture", folder, "--fps", "10", "--from", std::to_string(from), "--to", std::to_string(to)});
    if (run.exitStatus != 0) {
        *reason = "the capture failed: " + run.errorText;
        return -1.0;
    }
    double best = 1e9;
    for (int i = 0; i < static_cast<int>((to - from) * 10 + 0.5); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", i);
        Image frame;
        if (!readPngFile((folder + name).c_str(), frame, *reason))
            return -1.0;
        best = std::min(best, differenceFromFrame(screen, frame));
    }
    std::filesystem::remove_all(folder);
    return best;
}

bool captureFrames(double from, double to, int fps, CapturedFrames& out, std::string* reason)
{
    const std::string folder = makeTemporaryFolder("live_keys_capture");
    const ProgramResult run = runPresentation({"--capture", folder, "--fps", std::to_string(fps), "--from",
                                               std::to_string(from), "--to", std::to_string(to)});
    if (run.exitStatus != 0) {
        *reason = "the capture failed: " + run.errorText;
        return false;
    }
    if (!readCapturedFrames(folder, from, to, fps, out, reason))
        return false;
    std::filesystem::remove_all(folder);
    return true;
}

// Each seek key moves the picture by its step beyond the time that passes meanwhile: the screen
// is matched against frames captured every half second, so the time it shows is read off the
// picture itself, not off the key handling.
TEST_F(LiveOptionsTest, SeekKeysMoveThePictureThatIsShown)
{
    ASSERT_TRUE(haveData) << NO_DATA;
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureFrames(38.0, 84.0, 2, captured, &reason)) << reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_FALSE(startAndWaitForFrame({"--start", "40"}).empty()) << "no frame drawn" << diagnostics();

    using Clock = std::chrono::steady_clock;
    Screenshot shot;
    ASSERT_TRUE(captureScreen(server, shot));
    Clock::time_point shotAt = Clock::now();
    ShownTime shown = shownTime(shot, captured, 38.0, 50.0);
    std::printf("after --start 40 the screen shows %.1f s (difference %.1f)\n", shown.seconds, shown.difference);
    ASSERT_GE(shown.seconds, 39.5);

    const struct {
        const char* key;
        double step;
    } keys[] = {{"Right", 6.0}, {"Left", -6.0}, {"1", 30.0}};  // all within the dunes, 32.5 to 82.1 s
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        ASSERT_TRUE(pressKey(server, k.key));
        // Half a second of capture spacing and a frame's delay either way; a missing jump is off
        // by the whole step. A loaded machine may show the next frame late, so the screen is
        // looked at again for up to three seconds; the time that passes is counted each time.
        const double tolerance = std::max(2.5, std::abs(k.step) * 0.15);
        ShownTime after;
        double moved = 0.0;
        Clock::time_point now;
        for (int look = 0; look < 10; ++look) {
            sleepMs(300);
            ASSERT_TRUE(captureScreen(server, shot));
            now = Clock::now();
            const double passed = std::chrono::duration<double>(now - shotAt).count();
            // Where the picture would be with the key and without it, both searched.
            const double from = std::min(shown.seconds, shown.seconds + k.step) - 3.0;
            const double to = std::max(shown.seconds, shown.seconds + k.step) + passed + 3.0;
            after = shownTime(shot, captured, from, to);
            moved = after.seconds - shown.seconds - passed;
            std::printf("%s: %.1f s to %.1f s in %.1f s: moved %.1f s beyond the time that passed\n", k.key,
                        shown.seconds, after.seconds, passed, moved);
            if (std::abs(moved - k.step) <= tolerance)
                break;
        }
        EXPECT_NEAR(moved, k.step, tolerance);
        shown = after;
        shotAt = now;
    }
    quitWithEscape();
}

// F5 switches the dunes' fog on and off, and the screen follows each press: with the fog on a
// band of far dunes turns grey-violet (about 4 % of the screen at 43 s), with it off nearly none.
TEST_F(LiveOptionsTest, F5SwitchesTheDuneFogOnTheScreen)
{
    ASSERT_TRUE(haveData) << NO_DATA;
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    // 43 s: the dunes after their fade in, before the robot picture rises over them (49.2 s).
    ASSERT_FALSE(startAndWaitForFrame({"--start", "43"}).empty()) << "no frame drawn" << diagnostics();
    sleepMs(300);
    Screenshot shot;
    std::vector<double> shares;
    for (int press = 0; press <= 4; ++press) {
        if (press > 0) {
            ASSERT_TRUE(pressKey(server, "F5"));
            sleepMs(300);
        }
        ASSERT_TRUE(captureScreen(server, shot));
        shares.push_back(foggedSandShare(shot));
    }
    quitWithEscape();
    for (size_t i = 0; i < shares.size(); ++i) {
        const bool fogOn = i % 2 == 1;
        std::printf("after %zu F5 presses: %.4f of the screen is fog-tinted sand\n", i, shares[i]);
        if (fogOn)
            EXPECT_GT(shares[i], 0.015) << "after " << i << " presses the fog should be on";
        else
            EXPECT_LT(shares[i], 0.005) << "after " << i << " presses the fog should be off";
    }
}

TEST_F(LiveOptionsTest, StartShowsThatSceneInItsFirstSecond)
{
    if (!haveData)
        GTEST_SKIP() << NO_DATA;
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_FALSE(startAndWaitForFrame({"--start", "150"}).empty()) << "no frame drawn" << diagnostics();
    Screenshot shot;
    ASSERT_TRUE(captureScreen(server, shot));
    quitWithEscape();

    // The plane flight, not the scene the music would have reached by itself, nor its neighbours.
    // The screenshot itself takes a moment on a busy machine, so the flight's next seconds count.
    const double flight = closestCapturedFrame(shot, 150.0, 152.5, &reason);
    ASSERT_GE(flight, 0.0) << reason;
    for (double elsewhere : {0.0, 140.0, 175.0}) {
        const double other = closestCapturedFrame(shot, elsewhere, elsewhere + 1.0, &reason);
        ASSERT_GE(other, 0.0) << reason;
        EXPECT_LT(flight * 1.25, other) << "the screen is as close to " << elsewhere << " s as to 150 s";
        std::printf("block difference from the frames at 150 s: %.1f, at %.0f s: %.1f\n", flight, elsewhere, other);
    }
}

TEST_F(LiveOptionsTest, AltEnterSwitchesBetweenFullScreenAndAWindowWhilePlayGoesOn)
{
    if (!haveData)
        GTEST_SKIP() << NO_DATA;
    std::string reason;
    ASSERT_TRUE(server.start("1280x1024x24", &reason)) << reason;
    // The dunes move all the time, so a still picture would show.
    std::string window = startAndWaitForFrame({"--start", "40"});
    ASSERT_FALSE(window.empty()) << "no frame drawn" << diagnostics();

    const struct {
        int width, height;
    } steps[] = {{1280, 960}, {1280, 1024}, {1280, 960}};  // window, full screen, window
    for (const auto& step : steps) {
        SCOPED_TRACE(step.height);
        ASSERT_TRUE(pressKey(server, "alt+Return"));
        WindowGeometry geometry;
        for (int attempt = 0; attempt < 40; ++attempt) {
            window = presentationWindow(server);
            if (!window.empty() && windowGeometry(server, window, geometry) && geometry.height == step.height)
                break;
            sleepMs(100);
        }
        EXPECT_EQ(geometry.width, step.width);
        EXPECT_EQ(geometry.height, step.height);
        ASSERT_TRUE(program.running()) << diagnostics();

        Screenshot before, after;
        sleepMs(300);
        ASSERT_TRUE(captureScreen(server, before));
        sleepMs(500);
        ASSERT_TRUE(captureScreen(server, after));
        EXPECT_FALSE(after.allBlack());
        EXPECT_NE(before.rgb, after.rgb) << "the picture stopped";
    }
    quitWithEscape();
}

TEST_F(LiveOptionsTest, BadStartAndDisplayValuesAreUsageErrors)
{
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    const struct {
        std::vector<std::string> arguments;
        const char* named;  // what the message must name
    } cases[] = {
        {{"--start", "abc"}, "--start"},     {{"--start", "-1"}, "--start"},     {{"--start", "300"}, "--start"},
        {{"--start", "nan"}, "--start"},     {{"--start"}, "--start"},           {{"--display", "7"}, "--display 7"},
        {{"--display", "1"}, "0: "},  // the displays found are listed
        {{"--display", "one"}, "--display"}, {{"--display", "-1"}, "--display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        ASSERT_TRUE(start(c.arguments, environment()));
        int status = -1;
        ASSERT_TRUE(program.waitFor(30000, &status));
        EXPECT_EQ(status, 2);
        const std::string text = readFile(errors);
        const std::string first = text.substr(0, text.find('\n'));
        EXPECT_EQ(first.rfind("sablewind: ", 0), 0u) << text;
        EXPECT_NE(first.find(c.named), std::string::npos) << text;
        // The error's own line, and at most a pointer to --help: not the whole usage text.
        EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 2) << text;
        EXPECT_EQ(readFile(output), "");
    }
}

// Where the screen gives no retrace wait (a window surface in a real 640 × 480 mode), the
// paced loop shows at most one frame per refresh and leaves the processor mostly idle; the
// unpaced loop draws as fast as it can. Each check holds however busy the machine is: load
// only lowers a frame rate and the CPU time a process gets, so a paced loop stays under both
// bounds, while a loop that does not pace exceeds them wherever it gets the processor.
TEST_F(LiveOptionsTest, PacedPlayDrawsAtMostOneFramePerRefreshAndLeavesTheProcessorIdle)
{
    ASSERT_TRUE(haveData) << NO_DATA;
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    double cpu[2] = {0.0, 0.0};
    int rate[2] = {0, 0};
    for (int paced = 0; paced <= 1; ++paced) {
        SCOPED_TRACE(paced ? "paced" : "--no-vsync");
        // The faded end of the presentation: frames cost little, so an unpaced loop spins.
        const std::string window =
            startAndWaitForFrame(paced ? std::vector<std::string>{"--start", "286"}
                                       : std::vector<std::string>{"--start", "286", "--no-vsync"});
        ASSERT_FALSE(window.empty()) << "no frame drawn" << diagnostics();
        const pid_t pid = windowProcess(server, window);
        ASSERT_GT(pid, 0);
        sleepMs(1000);  // past the first frames
        const double before = processCpuSeconds(pid);
        sleepMs(5000);
        const double after = processCpuSeconds(pid);
        ASSERT_GE(before, 0.0);
        cpu[paced] = after - before;
        rate[paced] = windowFrameRate(server, window);
        quitWithEscape();
    }
    RecordProperty("paced_cpu_seconds", std::to_string(cpu[1]));
    RecordProperty("unpaced_cpu_seconds", std::to_string(cpu[0]));
    std::printf("over 5 s: paced %.2f CPU s at fps %d, unpaced %.2f CPU s at fps %d\n", cpu[1], rate[1], cpu[0],
                rate[0]);
    EXPECT_GT(rate[1], 0);
    EXPECT_LE(rate[1], 75) << "more frames than the screen refreshes";
    EXPECT_LT(cpu[1], 2.5) << "the paced loop kept a core busy half the time";
    EXPECT_GT(rate[0], rate[1]) << "--no-vsync drew no more frames than paced play";
}

}  // namespace
