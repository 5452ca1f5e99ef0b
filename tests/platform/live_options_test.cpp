// The live program's desktop habits on a private Xvfb server: Alt+Enter between full screen and
// a window, --start, the seek and fog keys as the screen shows them, the usage errors of --start
// and --display, and frame pacing.
#include "image/image.h"
#include "image/image_loader.h"
#include "run_program.h"
#include "tests/platform/live_program_fixture.h"
#include "tests/platform/live_window.h"
#include "tests/platform/shown_time.h"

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

// Each seek key moves the picture by its step beyond the time that passes meanwhile: the screen
// is matched against frames captured every half second, so the time it shows is read off the
// picture itself, not off the key handling.
TEST_F(LiveOptionsTest, SeekKeysMoveThePictureThatIsShown)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureFrames(38.0, 84.0, 2, captured, &reason)) << reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_FALSE(startAndWaitForFrame({"--start", "40"}).empty()) << "no frame drawn" << diagnostics();

    ShownMoment shown;
    ASSERT_TRUE(lookAtScreen(server, captured, 38.0, 50.0, shown));
    std::printf("after --start 40 the screen shows %.1f s (difference %.1f)\n", shown.shown.seconds,
                shown.shown.difference);
    ASSERT_GE(shown.shown.seconds, 39.5);

    const struct {
        const char* key;
        double step;
    } keys[] = {{"Right", 6.0}, {"Left", -6.0}, {"1", 30.0}};  // all within the dunes, 32.5 to 82.1 s
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_NEAR(seekSeenOnScreen(server, captured, k.key, k.step, shown), k.step, seekTolerance(k.step));
    }
    quitWithEscape();
}

// F5 switches the dunes' fog on and off, and the screen follows each press: with the fog on a
// band of far dunes turns grey-violet (about 4 % of the screen at 43 s), with it off nearly none.
TEST_F(LiveOptionsTest, F5SwitchesTheDuneFogOnTheScreen)
{
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    // 43 s: the dunes after their fade in, before the robot picture rises over them (49.2 s).
    ASSERT_FALSE(startAndWaitForFrame({"--start", "43"}).empty()) << "no frame drawn" << diagnostics();
    // Each state is waited for until the screen shows it, for at most three seconds.
    for (int press = 0; press <= 4; ++press) {
        const bool fogOn = press % 2 == 1;
        SCOPED_TRACE(std::to_string(press) + " F5 presses");
        if (press > 0) {
            ASSERT_TRUE(pressKey(server, "F5"));
        }
        double share = -1.0;
        const bool shown = waitForScreen(server, 3000, [&](const Screenshot& shot) {
            share = foggedSandShare(shot);
            return fogOn ? share > 0.015 : share < 0.005;
        });
        std::printf("after %d F5 presses: %.4f of the screen is fog-tinted sand\n", press, share);
        EXPECT_TRUE(shown) << "the fog should be " << (fogOn ? "on" : "off") << ": " << share
                           << " of the screen is fog-tinted sand";
    }
    quitWithEscape();
}

TEST_F(LiveOptionsTest, StartShowsThatSceneInItsFirstSecond)
{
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

// Alt+Enter builds the screen anew between two frames; the music plays on through it, on the
// same stream, and the picture, which follows it, goes on from where it was and keeps moving.
TEST_F(LiveOptionsTest, AltEnterSwitchesBetweenFullScreenAndAWindowWhilePlayGoesOn)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureFrames(38.0, 66.0, 2, captured, &reason)) << reason;
    ASSERT_TRUE(startPulse(&reason)) << reason;
    ASSERT_TRUE(server.start("1280x1024x24", &reason)) << reason;
    // The dunes move all the time, so a still picture would show.
    ASSERT_TRUE(start({"--start", "40"}, environmentWithPulse()));
    ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
    const std::string stream = playingStream();
    ASSERT_FALSE(stream.empty()) << "the music plays on the null sink" << diagnostics();
    ShownMoment shown;
    ASSERT_TRUE(lookAtScreen(server, captured, 38.0, 50.0, shown));

    const struct {
        int width, height;
    } steps[] = {{1280, 960}, {1280, 1024}, {1280, 960}};  // window, full screen, window
    for (const auto& step : steps) {
        SCOPED_TRACE(step.height);
        ASSERT_TRUE(pressKey(server, "alt+Return"));
        WindowGeometry geometry;
        for (int attempt = 0; attempt < 40; ++attempt) {
            const std::string window = presentationWindow(server);
            if (!window.empty() && windowGeometry(server, window, geometry) && geometry.height == step.height)
                break;
            sleepMs(100);
        }
        EXPECT_EQ(geometry.width, step.width);
        EXPECT_EQ(geometry.height, step.height);
        ASSERT_TRUE(program.running()) << diagnostics();
        EXPECT_NEAR(moveSeenOnScreen(server, captured, 0.0, shown, "alt+Return"), 0.0, seekTolerance(0.0))
            << "the picture did not go on from where it was";
        // The picture follows the music: a music stopped or paused would hold it still.
        EXPECT_TRUE(playGoesOn(server, captured, shown, 2.0)) << "the picture stands still";
        EXPECT_EQ(playingStream(), stream) << "the music stopped or started anew";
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
