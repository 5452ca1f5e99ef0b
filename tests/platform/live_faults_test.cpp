// Faults of the machine under live play, made real: the X server killed under the program, the
// music file cut while it plays, the sound device taken away (a PulseAudio null sink unloaded),
// no sound device at all, and stop signals at any moment. Every case: the exit status and
// exactly the line of ours the fault calls for, nothing from a library.
#include "run_program.h"
#include "tests/platform/live_program_fixture.h"
#include "tests/platform/live_window.h"
#include "tests/platform/shown_time.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

class LiveFaults : public LiveProgramFixture {
protected:
    // Until the program has its handler for the signal (the first thing the live session does,
    // before the data loads): its SigCgt mask in /proc says so.
    bool waitUntilCaught(int signal)
    {
        for (int i = 0; i < 1000 && program.running(); ++i) {
            const std::string status = readFile("/proc/" + std::to_string(program.pid()) + "/status");
            const size_t at = status.find("SigCgt:");
            if (at != std::string::npos &&
                (std::stoull(status.substr(at + 7, 24), nullptr, 16) >> (signal - 1) & 1u) != 0)
                return true;
            sleepMs(2);
        }
        return false;
    }

    void TearDown() override
    {
        LiveProgramFixture::TearDown();
        if (!folder.empty())
            fs::remove_all(folder);
    }

    // A run folder of the test's own: the data linked, the music copied (so it can be cut).
    void makeRunFolder()
    {
        folder = makeTemporaryFolder("sablewind-live-faults");
        fs::create_directory_symlink(RUN_DIR + "/data", folder + "/data");
        fs::copy_file(RUN_DIR + "/tolmefixed.ogg", folder + "/tolmefixed.ogg");
    }

    bool startIn(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment)
    {
        std::vector<std::string> argv{PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return startLogged(program, argv, environment, folder, output, errors);
    }

    // A screenshot within three seconds differs from the first: the presentation goes on.
    bool pictureMoves()
    {
        Screenshot first;
        return captureScreen(server, first) &&
               waitForScreen(server, 3000, [&](const Screenshot& later) { return later.rgb != first.rgb; });
    }

    // Until the program has said something on stderr, for at most ten seconds.
    bool waitForErrorText()
    {
        for (int waited = 0; waited < 10000 && readFile(errors).empty(); waited += 50)
            sleepMs(50);
        return !readFile(errors).empty();
    }

    // The dunes from 38 s on, which the fault tests play from 40 s, to read the time shown.
    bool captureDunes(CapturedFrames& captured, std::string* reason)
    {
        return captureFrames(38.0, 62.0, 2, captured, reason);
    }

    // Right, seen on the screen as a seek six seconds on.
    void expectRightSeeksOnScreen(const CapturedFrames& captured)
    {
        ShownMoment shown;
        ASSERT_TRUE(lookAtScreen(server, captured, 38.0, 56.0, shown));
        EXPECT_NEAR(seekSeenOnScreen(server, captured, "Right", 6.0, shown), 6.0, seekTolerance(6.0))
            << "seeks keep working" << diagnostics();
    }

    std::string folder;
};

TEST_F(LiveFaults, ALostDisplayEndsWithOneLineAndStatusOneOnEveryPath)
{
    struct Case {
        const char* path;
        const char* screen;
        std::vector<std::string> arguments;
    } cases[] = {
        {"window", "1024x768x24", {"--window"}},
        {"scaled full screen", "1024x768x24", {}},
        {"real mode", "640x480x16", {"--bits", "16", "--no-vsync"}},
    };
    for (const Case& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(std::string(c.path) + ", try " + std::to_string(attempt + 1));
            std::string reason;
            ASSERT_TRUE(server.start(c.screen, &reason)) << reason;
            ASSERT_TRUE(start(c.arguments, environment()));
            ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
            sleepMs(500);
            server.crash();
            int status = -1;
            ASSERT_TRUE(program.waitFor(3000, &status)) << "still running after the display went" << diagnostics();
            EXPECT_EQ(status, 1) << diagnostics();
            EXPECT_EQ(readFile(errors), "sablewind: the connection to the display was lost\n");
        }
    }
}

TEST_F(LiveFaults, MusicCutWhilePlayingIsSaidOnceAndThePresentationGoesOn)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureDunes(captured, &reason)) << reason;
    makeRunFolder();
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    ASSERT_TRUE(startIn({"--window", "--start", "40"}, environment()));
    ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
    fs::resize_file(folder + "/tolmefixed.ogg", 100000);  // about the first five seconds, far behind
    ASSERT_TRUE(waitForErrorText()) << "the cut was not noticed" << diagnostics();
    EXPECT_TRUE(pictureMoves()) << "the picture stopped" << diagnostics();
    expectRightSeeksOnScreen(captured);
    quitWithEscape();
    EXPECT_EQ(readFile(errors), "sablewind: tolmefixed.ogg: the file was cut short while it played; the "
                                "presentation goes on silent on the wall clock\n");
}

TEST_F(LiveFaults, ALostSoundDeviceIsSaidOnceAndThePresentationGoesOnTheWallClock)
{
    std::string reason;
    CapturedFrames captured;
    ASSERT_TRUE(captureDunes(captured, &reason)) << reason;
    // Both outputs: our ALSA writer through PulseAudio's plugin (no SDL driver named), and SDL's.
    for (const char* driver : {"", "pulseaudio"}) {
        SCOPED_TRACE(*driver ? driver : "ALSA's default device");
        ASSERT_TRUE(startPulse(&reason)) << reason;
        ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
        ASSERT_TRUE(start({"--window", "--start", "40"}, environmentWithPulse(driver)));
        ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
        ASSERT_FALSE(playingStream().empty()) << "the null sink plays the music" << diagnostics();
        EXPECT_EQ(readFile(errors), "");
        // The program's stream loses its only device, as when headphones are pulled.
        ASSERT_EQ(runCommand({"pactl", "unload-module", "module-null-sink"}, pulse.environment(), 5000), 0);
        ASSERT_TRUE(waitForErrorText()) << "the loss was not noticed" << diagnostics();
        EXPECT_TRUE(pictureMoves()) << "the picture stopped" << diagnostics();
        expectRightSeeksOnScreen(captured);
        quitWithEscape();
        EXPECT_EQ(readFile(errors),
                  "sablewind: the sound device was lost; the presentation goes on silent on the wall clock\n");
        pulse.stop();
        server.stop();
    }
}

TEST_F(LiveFaults, WithNoSoundDeviceALSAsOwnMessagesStayOffTheTerminal)
{
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    // An ALSA device that does not exist: ALSA reports it through its error handler, as it does
    // on a machine without a card.
    std::map<std::string, std::string> alsa = environment("alsa");
    alsa["AUDIODEV"] = "sablewind_no_such_device";
    ASSERT_TRUE(start({"--window"}, alsa));
    ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
    EXPECT_TRUE(pictureMoves()) << diagnostics();
    quitWithEscape();
    const std::string said = readFile(errors);
    EXPECT_EQ(said.rfind("sablewind: no sound device (ALSA: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_NE(said.find("; the presentation plays silent on the wall clock\n"), std::string::npos) << said;
}

// Too little memory for live play: from too little to start, through start-up, up to enough.
// The music, the sound device and start-up each fail when memory runs out, but a run that ends
// says one line of ours with status 1; one that has enough plays and quits as usual.
TEST_F(LiveFaults, TooLittleMemoryIsOneLineAndStatusOne)
{
    std::string reason;
    ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
    bool failed = false;
    bool played = false;
    for (int megabytes = 60; megabytes <= 300 && !played; megabytes += 30) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        std::vector<std::string> argv{"prlimit", "--as=" + std::to_string(megabytes * 1000000), "--", PROGRAM};
        argv.push_back("--window");
        ASSERT_TRUE(startLogged(program, argv, environment(), RUN_DIR, output, errors));
        // Until it ends (its status kept) or shows its first frame.
        int status = -1;
        bool ended = false;
        for (int waited = 0; waited < 60000 && !ended && !played; waited += 100) {
            ended = program.waitFor(100, &status);
            played = !ended && !presentationWindow(server).empty();
        }
        if (played) {
            quitWithEscape();
            continue;
        }
        ASSERT_TRUE(ended) << "neither a frame nor an end within a minute" << diagnostics();
        const std::string said = readFile(errors);
        EXPECT_EQ(status, 1) << said;
        EXPECT_EQ(said.rfind("sablewind: ", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        failed = true;
    }
    EXPECT_TRUE(failed) << "no limit was low enough to fail";
    EXPECT_TRUE(played) << "no limit up to 300 MB was enough to play";
}

TEST_F(LiveFaults, StopSignalsEndThePresentationWithinASecondAtAnyMoment)
{
    struct Case {
        int signal;
        int status;
        const char* name;
        bool duringStartUp;  // before the first frame: the data still loading
    } cases[] = {
        {SIGTERM, 143, "SIGTERM", false},
        {SIGINT, 130, "SIGINT", false},
        {SIGHUP, 129, "SIGHUP", false},
        {SIGTERM, 143, "SIGTERM", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.duringStartUp ? " during start-up" : " while playing"));
        std::string reason;
        ASSERT_TRUE(server.start("640x480x24", &reason)) << reason;
        ASSERT_TRUE(start({"--window"}, environment()));
        if (c.duringStartUp)
            ASSERT_TRUE(waitUntilCaught(c.signal)) << diagnostics();
        else
            ASSERT_FALSE(waitForFirstFrame().empty()) << "no frame drawn" << diagnostics();
        const auto sent = Clock::now();
        program.signal(c.signal);
        int status = -1;
        ASSERT_TRUE(program.waitFor(5000, &status)) << diagnostics();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
        EXPECT_LE(took, 1000) << "ms to end";
        EXPECT_EQ(status, c.status) << diagnostics();
        EXPECT_EQ(readFile(errors), std::string("sablewind: stopped by ") + c.name + "\n");
        server.stop();
    }
}

}  // namespace
