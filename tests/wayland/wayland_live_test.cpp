// The built presentation on a Wayland compositor, as a user of a Wayland desktop or a kiosk meets
// it: sway, headless with its software renderer (no GPU), SDL's Wayland driver and its dummy
// sound driver. What the screen shows is compared with the frames the program captures offline.
#include "tests/platform/frame_match.h"
#include "tests/wayland/sway_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The run folder: the build's, or a copy an unprivileged user can read (scripts/test-wayland.sh).
std::string runFolder()
{
    const char* copy = std::getenv("SABLEWIND_LIVE_RUN_DIR");
    return copy && *copy ? copy : SABLEWIND_RUN_DIR;
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The share of a picture of columns × rows pixels that the screen does not show as even squares
// of factor × factor, the picture's corner at (left, top): zero for a sharp whole-factor
// enlargement, far from it for one scaled by any other factor or filtered.
double unevenSquares(const Screenshot& screen, int left, int top, int factor, int columns = 640, int rows = 480)
{
    int uneven = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const uint32_t first = screen.pixel(left + column * factor, top + row * factor);
            bool even = true;
            for (int y = 0; y < factor && even; ++y)
                for (int x = 0; x < factor && even; ++x)
                    even = screen.pixel(left + column * factor + x, top + row * factor + y) == first;
            uneven += !even;
        }
    return uneven / (double(columns) * rows);
}

// Mean difference per channel above which a screen does not show a captured frame: the
// matching frame of a moving scene stays well under it, a black or another scene's screen far
// over.
constexpr double SAME_PICTURE = 12.0;

class WaylandLiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"sway", "swaymsg", "grim", "wtype"})
            ASSERT_TRUE(programOnPath(tool)) << tool << " is missing (scripts/test-wayland.sh installs it)";
        program_ = runFolder() + "/sablewind";
        ASSERT_EQ(access(program_.c_str(), X_OK), 0) << program_ << " is not built";
        ASSERT_EQ(access((runFolder() + "/data").c_str(), R_OK), 0) << runFolder() << " has no data/";
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        output = testing::TempDir() + "wayland_" + test + "_stdout.txt";
        errors = testing::TempDir() + "wayland_" + test + "_stderr.txt";
    }

    // renderer: SDL_RENDER_DRIVER; empty for the program's own choice, as a user gets it.
    bool start(const std::vector<std::string>& arguments, const std::string& renderer = "")
    {
        std::map<std::string, std::string> environment = sway.clientEnvironment();
        environment["SDL_VIDEODRIVER"] = "wayland";
        environment["SDL_AUDIODRIVER"] = "dummy";
        environment["SDL_RENDER_DRIVER"] = renderer;
        environment["SABLEWIND_REPORT_START"] = "1";
        std::vector<std::string> argv{program_};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return startLogged(program, argv, environment, runFolder(), output, errors);
    }

    // sway with the output settings, then the program until its first frame is on the screen.
    void startOnSway(const std::string& outputSettings, const std::vector<std::string>& arguments,
                     const std::string& renderer = "")
    {
        std::string reason;
        ASSERT_TRUE(sway.start(outputSettings, &reason)) << reason;
        ASSERT_TRUE(start(arguments, renderer));
        ASSERT_TRUE(waitForFirstFrame()) << "no frame shown" << diagnostics();
    }

    // The program's own line about its first frame on the screen.
    bool waitForFirstFrame()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (Clock::now() < deadline && program.running()) {
            if (readFile(errors).find("first frame shown") != std::string::npos)
                return true;
            sleepMs(100);
        }
        return false;
    }

    // sway's view of the program's window once it is full screen, or tiled under its title
    // bar, within seconds.
    SwayView waitForView(bool fullScreen)
    {
        SwayView seen;
        for (int attempt = 0; attempt < 50; ++attempt) {
            seen = sway.view(program.pid());
            if (seen.found && seen.fullScreen == fullScreen && (fullScreen || seen.content.y > 0))
                break;
            sleepMs(100);
        }
        return seen;
    }

    // The frames of [from, to) at fps, captured offline by the program.
    bool capture(double from, double to, int fps, CapturedFrames& out, std::string* reason)
    {
        const std::string folder = std::filesystem::temp_directory_path() / "sablewind-wayland-XXXXXX";
        std::string pattern = folder;
        if (!mkdtemp(pattern.data())) {
            *reason = "no folder for the capture";
            return false;
        }
        const int status = runCommand({program_, "--capture", pattern, "--fps", std::to_string(fps), "--from",
                                       std::to_string(from), "--to", std::to_string(to)},
                                      {}, 300000);
        const bool read = status == 0 && readCapturedFrames(pattern, from, to, fps, out, reason);
        if (status != 0)
            *reason = "the capture failed";
        std::filesystem::remove_all(pattern);
        return read;
    }

    // The screen's picture within the window's surface, in screenshot pixels.
    bool shownPicture(const SwayView& view, Screenshot& shot, Screenshot& picture, int scale = 1)
    {
        if (!sway.screenshot(shot))
            return false;
        const Rect content{view.content.x * scale, view.content.y * scale, view.content.width * scale,
                           view.content.height * scale};
        picture = pictureIn(shot, content);
        return true;
    }

    void quitWithEscape()
    {
        const auto escape = Clock::now();
        ASSERT_TRUE(sway.pressKey("Escape"));
        int status = -1;
        ASSERT_TRUE(program.waitFor(15000, &status)) << "Esc did not end the presentation" << diagnostics();
        EXPECT_EQ(status, 0) << diagnostics();
        // wtype waits 0.8 s before the key; the tape stop comes after it.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - escape).count();
        EXPECT_GE(took, 800 + 300) << "the music's tape stop comes before the exit";
    }

    std::string diagnostics() const { return "\nstdout: " + readFile(output) + "\nstderr: " + readFile(errors); }

    SwaySession sway;
    ChildProcess program;
    std::string program_;
    std::string output;
    std::string errors;
};

// Full screen is sway's own full-screen state: the output covered, the picture at exactly twice
// its size with black bars, the frame the capture draws for that moment. The fog key and a seek
// key change the screen as they should, and Esc ends play after the tape stop.
TEST_F(WaylandLiveTest, FullScreenCoversTheOutputWithTheCapturedFrameAndTakesTheKeys)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(capture(38.0, 84.0, 2, captured, &reason)) << reason;
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 1280x1024", {"--start", "43"}));

    const SwayView view = waitForView(true);
    ASSERT_TRUE(view.found) << "sway has no window of the program" << diagnostics();
    EXPECT_TRUE(view.fullScreen) << "a tiled window, not a full-screen surface";
    EXPECT_EQ(view.content.width, 1280);
    EXPECT_EQ(view.content.height, 1024);

    Screenshot shot, picture;
    ASSERT_TRUE(shownPicture(view, shot, picture));
    // The 640 × 480 picture doubled is 1280 × 960, 32 rows of bars above and below; its own top
    // and bottom 40 rows are black too: 112 black rows at each end.
    for (int y : {0, 50, 111, 912, 1000, 1023})
        for (int x : {0, 640, 1279})
            EXPECT_EQ(shot.pixel(x, y), 0u) << x << "," << y;
    const double uneven = unevenSquares(shot, 0, 32, 2);
    std::printf("full screen: %.4f of the picture's pixels are not even 2 x 2 squares\n", uneven);
    EXPECT_LT(uneven, 0.001);
    ShownTime shown = shownTime(picture, captured, 38.0, 50.0);
    std::printf("after --start 43 the screen shows %.1f s (difference %.1f)\n", shown.seconds, shown.difference);
    EXPECT_LT(shown.difference, SAME_PICTURE);
    EXPECT_GE(shown.seconds, 42.5);

    // F5: the far dunes turn fog-tinted, and back. A loaded machine may show the next frame
    // late, so the screen is looked at again for a few seconds.
    for (const bool fogOn : {true, false}) {
        ASSERT_TRUE(sway.pressKey("F5"));
        double fog = 0.0;
        for (int look = 0; look < 20; ++look) {
            ASSERT_TRUE(sway.screenshot(shot));
            fog = foggedSandShare(pictureIn(shot, view.content));
            if (fogOn ? fog > 0.015 : fog < 0.005)
                break;
            sleepMs(300);
        }
        std::printf("fog %s: %.4f of the picture is fog-tinted sand\n", fogOn ? "on" : "off", fog);
        if (fogOn)
            ASSERT_GT(fog, 0.015) << "F5 did not switch the fog on";
        else
            ASSERT_LT(fog, 0.005) << "F5 did not switch the fog off";
    }

    // Right seeks six seconds on, beyond the time that passes: read off the picture itself.
    ASSERT_TRUE(shownPicture(view, shot, picture));
    Clock::time_point before = Clock::now();
    shown = shownTime(picture, captured, 38.0, 60.0);
    ASSERT_TRUE(sway.pressKey("Right"));
    double moved = 0.0;
    for (int look = 0; look < 10; ++look) {
        sleepMs(300);
        ASSERT_TRUE(shownPicture(view, shot, picture));
        const double passed = std::chrono::duration<double>(Clock::now() - before).count();
        const ShownTime after = shownTime(picture, captured, shown.seconds - 3.0, shown.seconds + 6.0 + passed + 3.0);
        moved = after.seconds - shown.seconds - passed;
        std::printf("Right: %.1f s to %.1f s in %.1f s: moved %.1f s beyond the time that passed\n", shown.seconds,
                    after.seconds, passed, moved);
        if (std::abs(moved - 6.0) <= 2.5)
            break;
    }
    EXPECT_NEAR(moved, 6.0, 2.5);
    ASSERT_TRUE(program.running()) << diagnostics();
    quitWithEscape();
}

// OpenGL ES (the renderer SDL falls back to where there is no desktop OpenGL, as on many ARM
// boards) makes its window anew: the program still ends up full screen, the picture at exactly
// twice its size.
TEST_F(WaylandLiveTest, FullScreenStaysFullScreenWithTheOpenGlEsRenderer)
{
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 1280x1024", {"--start", "43"}, "opengles2"));
    const SwayView view = waitForView(true);
    ASSERT_TRUE(view.found) << diagnostics();
    EXPECT_TRUE(view.fullScreen) << "a tiled window, not a full-screen surface";
    Screenshot shot;
    ASSERT_TRUE(sway.screenshot(shot));
    EXPECT_EQ(shot.pixel(0, 0), 0u) << "sway's border instead of the picture's bar";
    const double uneven = unevenSquares(shot, 0, 32, 2);
    std::printf("OpenGL ES, full screen: %.4f of the picture's pixels are not even 2 x 2 squares\n", uneven);
    EXPECT_LT(uneven, 0.001);
    quitWithEscape();
}

// --window is a window sway tiles, the picture fitted into it with its aspect kept; Alt+Enter
// makes it full screen and a window again while play goes on, the captured frame shown each way.
TEST_F(WaylandLiveTest, WindowAndAltEnterBothWaysShowTheCapturedFrame)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(capture(38.0, 84.0, 2, captured, &reason)) << reason;
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 1280x1024", {"--window", "--start", "40"}));

    double lastSeconds = 0.0;
    for (const bool fullScreen : {false, true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "window");
        if (lastSeconds > 0.0) {
            ASSERT_TRUE(sway.pressKey("Return", "alt"));
        }
        const SwayView view = waitForView(fullScreen);
        ASSERT_TRUE(view.found) << diagnostics();
        EXPECT_EQ(view.fullScreen, fullScreen);
        ASSERT_TRUE(program.running()) << diagnostics();
        // The new surface's first frames may come late on a loaded machine: looked at again
        // for a few seconds until it shows play going on.
        Screenshot shot, picture;
        ShownTime shown;
        for (int look = 0; look < 20; ++look) {
            ASSERT_TRUE(shownPicture(view, shot, picture));
            shown = shownTime(picture, captured, lastSeconds + 0.5, 84.0);
            if (!picture.allBlack() && shown.difference < SAME_PICTURE)
                break;
            sleepMs(300);
        }
        // A tiled window has sway's border and title above it; full screen has the picture's bars.
        EXPECT_EQ(shot.pixel(0, 0) == 0u, fullScreen) << std::hex << shot.pixel(0, 0);
        std::printf("%s: %dx%d at %d,%d shows %.1f s (difference %.1f)\n", fullScreen ? "full screen" : "window",
                    view.content.width, view.content.height, view.content.x, view.content.y, shown.seconds,
                    shown.difference);
        EXPECT_FALSE(picture.allBlack());
        EXPECT_LT(shown.difference, SAME_PICTURE);
        EXPECT_GT(shown.seconds, lastSeconds) << "the picture did not go on";
        lastSeconds = shown.seconds;
    }
    quitWithEscape();
}

// On an output of scale 2 the picture is drawn at the output's own pixels: 2560 × 1920 for a
// desktop of 1280 × 960, every pixel of the 640 × 480 picture an even 4 × 4 square, as sharp as
// at scale 1.
TEST_F(WaylandLiveTest, OnAScaleTwoOutputEveryPixelIsAnEvenSquareOfOutputPixels)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(capture(38.0, 50.0, 2, captured, &reason)) << reason;
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 2560x1920 scale 2", {"--start", "40"}));
    const SwayView view = waitForView(true);
    ASSERT_TRUE(view.found) << diagnostics();
    EXPECT_TRUE(view.fullScreen);
    Screenshot shot, picture;
    ASSERT_TRUE(shownPicture(view, shot, picture, 2));
    ASSERT_EQ(shot.width, 2560);
    ASSERT_EQ(shot.height, 1920);
    const double uneven = unevenSquares(shot, 0, 0, 4);
    std::printf("scale 2: %.4f of the picture's pixels are not even 4 x 4 squares\n", uneven);
    EXPECT_LT(uneven, 0.001);
    const ShownTime shown = shownTime(picture, captured, 38.0, 50.0);
    std::printf("scale 2 shows %.1f s (difference %.1f)\n", shown.seconds, shown.difference);
    EXPECT_LT(shown.difference, SAME_PICTURE);
    quitWithEscape();
}

// The proof that the picture is drawn at the output's own pixels and not at the desktop's size
// for the compositor to enlarge: --smooth filters it across single output pixels, where a
// picture drawn at 1280 × 960 and doubled by the compositor shows even 2 × 2 squares.
TEST_F(WaylandLiveTest, OnAScaleTwoOutputTheSmoothPictureIsFilteredAtTheOutputsPixels)
{
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 2560x1920 scale 2", {"--start", "40", "--smooth"}));
    ASSERT_TRUE(waitForView(true).found) << diagnostics();
    Screenshot shot;
    double uneven = 0.0;
    for (int look = 0; look < 20 && uneven < 0.05; ++look) {
        ASSERT_TRUE(sway.screenshot(shot));
        uneven = unevenSquares(shot, 0, 160, 2, 1280, 800);
        sleepMs(300);
    }
    std::printf("scale 2, --smooth: %.4f of the output's 2 x 2 squares are uneven\n", uneven);
    EXPECT_GT(uneven, 0.05) << "the picture was drawn at half the output's pixels";
    quitWithEscape();
}

// Closing the window (sway's kill, as a window's close button or a key binding does) quits as Esc
// does: status 0 after the tape stop.
TEST_F(WaylandLiveTest, ClosingTheWindowQuitsWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 1280x1024", {"--window", "--start", "40"}));
    ASSERT_TRUE(waitForView(false).found) << diagnostics();
    ASSERT_EQ(sway.command("[pid=" + std::to_string(program.pid()) + "] kill"), 0);
    int status = -1;
    ASSERT_TRUE(program.waitFor(15000, &status)) << "closing the window did not end the presentation" << diagnostics();
    EXPECT_EQ(status, 0) << diagnostics();
}

// The compositor ending under the program (a crash, the session closed) is a lost display: one
// line, status 1, without the tape stop.
TEST_F(WaylandLiveTest, KillingTheCompositorEndsPlayWithOneLineAndStatusOne)
{
    ASSERT_NO_FATAL_FAILURE(startOnSway("mode 1280x1024", {"--start", "40"}));
    sway.crash();
    int status = -1;
    ASSERT_TRUE(program.waitFor(10000, &status)) << "the program did not end" << diagnostics();
    EXPECT_EQ(status, 1) << diagnostics();
    std::string text = readFile(errors);
    text.erase(0, text.find('\n') + 1);  // the first-frame report asked for
    EXPECT_EQ(text, "sablewind: the connection to the display was lost\n") << diagnostics();
}

}  // namespace
