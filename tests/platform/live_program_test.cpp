// The built presentation, run live on a private Xvfb server with SDL's dummy sound driver:
// it starts, draws, takes keys, and ends with status 0 on Esc after the music's tape stop.
#include "run_program.h"
#include "tests/platform/live_program_fixture.h"
#include "tests/platform/live_window.h"
#include "tests/platform/shown_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

class LiveProgramTest : public LiveProgramFixture {
protected:
    // Screenshots until the picture is not all black; when it is, '1' jumps thirty seconds on
    // (the presentation may open on black). Returns the first picture that is not black.
    bool waitForPicture(Screenshot& shot)
    {
        for (int attempt = 0; attempt < 12 && program.running(); ++attempt) {
            if (captureScreen(server, shot) && !shot.allBlack())
                return true;
            if (attempt % 3 == 2)
                pressKey(server, "1");
            sleepMs(500);
        }
        return false;
    }
};

TEST_F(LiveProgramTest, FullScreenDrawsTakesKeysAndQuitsOnEscapeAfterTheTapeStop)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureFrames(41.0, 60.0, 2, captured, &reason)) << reason;
    ASSERT_TRUE(server.start("1280x1024x24", &reason)) << reason;
    // 43 s: the dunes, where the seek keys and F5 both show.
    ASSERT_TRUE(start({"--start", "43"}, environment()));
    ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();

    Screenshot shot;
    ASSERT_TRUE(waitForPicture(shot)) << "the screen stayed black" << diagnostics();
    // The picture fills the desktop's width at twice its size; its top and bottom 40 rows and
    // the bars that keep the aspect stay black: 32 + 80 rows at each end.
    for (int y : {0, 50, 111, 912, 1000, 1023})
        for (int x : {0, 640, 1279})
            EXPECT_EQ(shot.pixel(x, y), 0u) << x << "," << y;

    // The keys act on the picture: Right seeks six seconds on, F5 fogs the far dunes over.
    ShownMoment shown;
    ASSERT_TRUE(lookAtScreen(server, captured, 41.0, 52.0, shown));
    EXPECT_NEAR(seekSeenOnScreen(server, captured, "Right", 6.0, shown), 6.0, seekTolerance(6.0));
    ASSERT_TRUE(pressKey(server, "F5"));
    EXPECT_TRUE(waitForScreen(server, 3000, [](const Screenshot& screen) { return foggedSandShare(screen) > 0.015; }))
        << "F5 brought no fog over the dunes";
    ASSERT_TRUE(program.running()) << diagnostics();

    const auto escape = Clock::now();
    ASSERT_TRUE(pressKey(server, "Escape"));
    int status = -1;
    ASSERT_TRUE(program.waitFor(10000, &status)) << "Esc did not end the presentation" << diagnostics();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - escape).count();
    EXPECT_EQ(status, 0) << diagnostics();
    EXPECT_GE(took, 300) << "the music's tape stop comes before the exit";
}

// Closing the window, as a window manager's close button asks, ends the presentation as Esc
// does: the music's tape stop, then status 0.
TEST_F(LiveProgramTest, ClosingTheWindowQuitsAfterTheTapeStop)
{
    std::string reason;
    ASSERT_TRUE(server.start("1280x1024x24", &reason)) << reason;
    const std::string window = startAndWaitForFrame({"--window", "--start", "40"});
    ASSERT_FALSE(window.empty()) << "no frame drawn" << diagnostics();
    const auto asked = Clock::now();
    ASSERT_TRUE(closeWindow(server, window));
    int status = -1;
    ASSERT_TRUE(program.waitFor(10000, &status)) << "closing the window did not end the presentation" << diagnostics();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    EXPECT_EQ(status, 0) << diagnostics();
    EXPECT_GE(took, 300) << "the music's tape stop comes before the exit";
    EXPECT_EQ(readFile(errors), "");
}

TEST_F(LiveProgramTest, WindowAtSixteenBitsShowsThePictureAndQuitsOnEscape)
{
    std::string reason;
    ASSERT_TRUE(server.start("1280x1024x24", &reason)) << reason;
    ASSERT_FALSE(startAndWaitForFrame({"--window", "--bits", "16"}).empty()) << "no frame drawn" << diagnostics();
    Screenshot shot;
    ASSERT_TRUE(waitForPicture(shot)) << "the window stayed black" << diagnostics();
    quitWithEscape();
}

// A virtual X server has no GPU: the picture is scaled by SDL's software renderer, and no
// OpenGL library (with mesa's software rasteriser and its compiler, tens of megabytes) is
// loaded at all.
TEST_F(LiveProgramTest, OnAVirtualServerThePictureComesWithoutLoadingOpenGl)
{
    std::string reason;
    ASSERT_TRUE(server.start("1280x1024x24", &reason)) << reason;
    std::map<std::string, std::string> noRendererNamed = environment();
    noRendererNamed["SDL_RENDER_DRIVER"] = "";
    noRendererNamed["SDL_FRAMEBUFFER_ACCELERATION"] = "";
    for (const char* scaling : {"--window", "--smooth"}) {
        SCOPED_TRACE(scaling);
        ASSERT_TRUE(start({scaling}, noRendererNamed));
        ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
        Screenshot shot;
        ASSERT_TRUE(waitForPicture(shot)) << "the screen stayed black" << diagnostics();
        const std::string maps = readFile("/proc/" + std::to_string(program.pid()) + "/maps");
        ASSERT_FALSE(maps.empty());
        for (const char* library : {"libGL", "libEGL", "_dri.so", "libLLVM"})
            EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded";
        quitWithEscape();
        if (HasFatalFailure())
            return;
    }
}

// No sound at all (a machine without a card or a sound server): the presentation plays silent
// on the wall clock, said in one line, and Esc ends it as usual.
TEST_F(LiveProgramTest, WithoutASoundDeviceThePresentationPlaysSilentOnTheWallClock)
{
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_TRUE(start({"--window"}, environment("no_such_sound_driver")));
    ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
    quitWithEscape();
    EXPECT_EQ(readFile(errors),
              "sablewind: no sound device (Audio target 'no_such_sound_driver' not available); the presentation "
              "plays silent on the wall clock\n");
}

// Start-up reads the data while the window opens: a missing picture still ends the program with
// the one line naming it and status 1, and the window is given back.
TEST_F(LiveProgramTest, AMissingPictureEndsTheLiveProgramWithTheOneLineAndStatusOne)
{
    namespace fs = std::filesystem;
    const std::string folder = makeTemporaryFolder("live_missing_picture");
    fs::copy(RUN_DIR + "/data", folder + "/data", fs::copy_options::recursive);
    fs::remove(folder + "/data/am/cubemask.png");
    fs::create_symlink(RUN_DIR + "/tolmefixed.ogg", folder + "/tolmefixed.ogg");
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_TRUE(startLogged(program, {PROGRAM, "--window"}, environment(), folder, output, errors));
    int status = -1;
    ASSERT_TRUE(program.waitFor(30000, &status)) << diagnostics();
    fs::remove_all(folder);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readFile(errors), "sablewind: data/am/cubemask.png: cannot open file: No such file or directory\n")
        << diagnostics();
}

TEST_F(LiveProgramTest, WithoutADisplayTheProgramEndsWithStatusOne)
{
    std::map<std::string, std::string> noDisplay = environment();
    noDisplay["DISPLAY"] = "";
    ASSERT_TRUE(start({}, noDisplay));
    int status = -1;
    ASSERT_TRUE(program.waitFor(30000, &status)) << diagnostics();
    EXPECT_EQ(status, 1);
    EXPECT_NE(readFile(errors).find("display"), std::string::npos) << diagnostics();
}

}  // namespace
