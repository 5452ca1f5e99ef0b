// The live program's desktop habits on a private Xvfb server: Alt+Enter between full screen and
// a window, --start, the seek and fog keys as the screen shows them, the usage errors of --start
// and --display, and frame pacing.
#include "image/image.h"
#include "image/image_loader.h"
#include "run_program.h"
#include "tests/platform/live_program_fixture.h"
#include "tests/platform/live_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using LiveOptionsTest = LiveProgramFixture;

// Mean difference per channel between the screen of a 640 × 480 real mode and a captured
// screen image of the same size, block by block: averages over 16 × 16 pixels, so a scene that
// has moved on a little still matches itself and not another scene.
double differenceFromFrame(const Screenshot& screen, const Image& frame)
{
    constexpr int BLOCK = 16;
    if (frame.width != screen.width || frame.height != screen.height)
        return 1e9;
    double sum = 0.0;
    int blocks = 0;
    for (int top = 0; top + BLOCK <= frame.height; top += BLOCK)
        for (int left = 0; left + BLOCK <= frame.width; left += BLOCK, ++blocks)
            for (int shift = 0; shift <= 16; shift += 8) {
                int shown = 0, drawn = 0;
                for (int y = top; y < top + BLOCK; ++y)
                    for (int x = left; x < left + BLOCK; ++x) {
                        shown += static_cast<int>((screen.pixel(x, y) >> shift) & 0xFF);
                        drawn += static_cast<int>((frame.pixels[y * frame.width + x] >> shift) & 0xFF);
                    }
                sum += std::abs(shown - drawn) / double(BLOCK * BLOCK);
            }
    return sum / (3.0 * blocks);
}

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

// The frames of [from, to) captured at `fps`, each with its time.
struct CapturedFrames {
    std::vector<Image> frames;
    std::vector<double> times;
};

bool captureFrames(double from, double to, int fps, CapturedFrames& out, std::string* reason)
{
    const std::string folder = makeTemporaryFolder("live_keys_capture");
    const ProgramResult run = runPresentation({"--capture", folder, "--fps", std::to_string(fps), "--from",
                                               std::to_string(from), "--to", std::to_string(to)});
    if (run.exitStatus != 0) {
        *reason = "the capture failed: " + run.errorText;
        return false;
    }
    for (int i = 0; from + double(i) / fps < to - 1e-9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", i);
        Image frame;
        if (!readPngFile((folder + name).c_str(), frame, *reason))
            return false;
        out.frames.push_back(std::move(frame));
        out.times.push_back(from + double(i) / fps);
    }
    std::filesystem::remove_all(folder);
    return true;
}

// The time of the captured frame within [from, to] that the screen is closest to, and how close.
struct ShownTime {
    double seconds = -1.0;
    double difference = 1e9;
};

ShownTime shownTime(const Screenshot& screen, const CapturedFrames& captured, double from, double to)
{
    ShownTime best;
    for (size_t i = 0; i < captured.frames.size(); ++i)
        if (captured.times[i] >= from && captured.times[i] <= to) {
            const double difference = differenceFromFrame(screen, captured.frames[i]);
            if (difference < best.difference)
                best = {captured.times[i], difference};
        }
    return best;
}

// Each seek key moves the picture by its step beyond the time that passes meanwhile, and F5
// changes the dunes' picture: the screen is matched against frames captured every half second,
// so the time it shows is read off the picture itself, not off the key handling.
TEST_F(LiveOptionsTest, SeekKeysAndF5ChangeThePictureThatIsShown)
{
    ASSERT_TRUE(haveData) << NO_DATA;
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureFrames(38.0, 100.0, 2, captured, &reason)) << reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_FALSE(startAndWaitForFrame({"--start", "40"}).empty()) << "no frame drawn" << diagnostics();

    using Clock = std::chrono::steady_clock;
    Screenshot shot;
    ASSERT_TRUE(captureScreen(server, shot));
    Clock::time_point shotAt = Clock::now();
    ShownTime shown = shownTime(shot, captured, 38.0, 50.0);
    std::printf("after --start 40 the screen shows %.1f s (difference %.1f)\n", shown.seconds, shown.difference);
    ASSERT_GE(shown.seconds, 39.5);

    // The fog over the dunes: the captured frames have none, so the fogged screen is far from
    // every one of them, and close again once F5 has turned it off.
    ASSERT_TRUE(pressKey(server, "F5"));
    sleepMs(300);
    ASSERT_TRUE(captureScreen(server, shot));
    const ShownTime fogged = shownTime(shot, captured, shown.seconds - 1.0, shown.seconds + 10.0);
    ASSERT_TRUE(pressKey(server, "F5"));
    sleepMs(300);
    ASSERT_TRUE(captureScreen(server, shot));
    shotAt = Clock::now();
    const ShownTime clear = shownTime(shot, captured, shown.seconds - 1.0, shown.seconds + 12.0);
    std::printf("block difference with fog %.1f, without %.1f\n", fogged.difference, clear.difference);
    EXPECT_GT(fogged.difference, 2.0 * clear.difference + 1.0) << "F5 did not change the dunes";
    shown = clear;

    const struct {
        const char* key;
        double step;
    } keys[] = {{"Right", 6.0}, {"1", 30.0}, {"Left", -6.0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        ASSERT_TRUE(pressKey(server, k.key));
        sleepMs(300);
        ASSERT_TRUE(captureScreen(server, shot));
        const Clock::time_point now = Clock::now();
        const double passed = std::chrono::duration<double>(now - shotAt).count();
        // Where the picture would be with the key and without it, both searched.
        const double from = std::min(shown.seconds, shown.seconds + k.step) - 3.0;
        const double to = std::max(shown.seconds, shown.seconds + k.step) + passed + 3.0;
        const ShownTime after = shownTime(shot, captured, from, to);
        const double moved = after.seconds - shown.seconds - passed;
        std::printf("%s: %.1f s to %.1f s in %.1f s: moved %.1f s beyond the time that passed\n", k.key, shown.seconds,
                    after.seconds, passed, moved);
        EXPECT_NEAR(moved, k.step, 1.75);
        shown = after;
        shotAt = now;
    }
    quitWithEscape();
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

// The presentation windows on the server, each with the process that draws it.
std::vector<std::pair<std::string, pid_t>> presentationWindows(const XServer& server,
                                                               const std::map<std::string, std::string>& environment)
{
    std::string found;
    runCommand({"xdotool", "search", "--name", "^fps: "}, environment, 10000, &found);
    std::istringstream lines(found);
    std::vector<std::pair<std::string, pid_t>> windows;
    for (std::string window; lines >> window;)
        windows.push_back({window, windowProcess(server, window)});
    return windows;
}

// Where the screen gives no retrace wait (a window surface in a real 640 × 480 mode), the
// paced loop shows about one frame per refresh and leaves the processor mostly idle; the
// unpaced loop draws as fast as it can. Both run at once over the same seconds and their CPU
// time is compared: a busy machine starves both alike, and the paced one asks for far less
// than its share however little that share is.
TEST_F(LiveOptionsTest, PacedPlayUsesAFractionOfTheProcessorThatUnpacedPlayUses)
{
    ASSERT_TRUE(haveData) << NO_DATA;
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    // The faded end of the presentation: frames cost little, so an unpaced loop spins.
    ASSERT_FALSE(startAndWaitForFrame({"--start", "286"}).empty()) << "no frame drawn" << diagnostics();
    ChildProcess unpaced;
    const std::string unpacedOutput = output + ".unpaced", unpacedErrors = errors + ".unpaced";
    ASSERT_TRUE(startLogged(unpaced, {PROGRAM, "--start", "286", "--no-vsync"}, environment(), RUN_DIR, unpacedOutput,
                            unpacedErrors));
    std::vector<std::pair<std::string, pid_t>> windows;
    for (int attempt = 0; attempt < 1200 && windows.size() < 2 && unpaced.running(); ++attempt) {
        sleepMs(100);
        windows = presentationWindows(server, environment());
    }
    ASSERT_EQ(windows.size(), 2u) << "the unpaced program drew no frame: " << readFile(unpacedErrors);

    sleepMs(1000);  // past the first frames
    const pid_t pids[2] = {program.pid(), unpaced.pid()};
    double before[2], after[2];
    for (int i = 0; i < 2; ++i)
        before[i] = processCpuSeconds(pids[i]);
    sleepMs(5000);
    for (int i = 0; i < 2; ++i)
        after[i] = processCpuSeconds(pids[i]);
    int pacedRate = -1;
    for (const auto& [window, pid] : windows)
        if (pid == program.pid())
            pacedRate = windowFrameRate(server, window);
    unpaced.kill();
    unpaced.wait();
    quitWithEscape();

    ASSERT_GE(before[0], 0.0);
    ASSERT_GE(before[1], 0.0);
    const double paced = after[0] - before[0], unpacedCpu = after[1] - before[1];
    RecordProperty("paced_cpu_seconds", std::to_string(paced));
    RecordProperty("unpaced_cpu_seconds", std::to_string(unpacedCpu));
    std::printf("over the same 5 s: paced %.2f CPU s at fps %d, unpaced %.2f CPU s\n", paced, pacedRate, unpacedCpu);
    EXPECT_GE(pacedRate, 45);
    EXPECT_LE(pacedRate, 75);
    EXPECT_LT(paced, 0.5 * unpacedCpu);
}

}  // namespace
