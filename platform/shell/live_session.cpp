#include "platform/shell/live_session.h"

#include "core/demo_time.h"
#include "core/frame_clock.h"
#include "core/input_state.h"
#include "core/out_of_memory.h"
#include "core/steady_seconds.h"
#include "platform/shell/display.h"
#include "platform/shell/frame_loop.h"
#include "platform/shell/launch_clock.h"
#include "platform/shell/music_track.h"
#include "platform/shell/start_position.h"
#include "core/stop_signals.h"
#include "core/threads_available.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace {

// SABLEWIND_REPORT_START=1: one line on stderr when the first frame reaches the screen, for
// measuring start-up from outside without a window-watching tool.
bool startReportWanted()
{
    const char* wanted = std::getenv("SABLEWIND_REPORT_START");
    return wanted && *wanted && *wanted != '0';
}

// SABLEWIND_REPORT_FRAME_COST=SECONDS: one line on stderr after that many seconds of play from
// the first frame shown, giving the frames shown and the processor time per frame (drawing and
// presenting, every thread). 0 when not asked.
double frameCostReportSeconds()
{
    const char* wanted = std::getenv("SABLEWIND_REPORT_FRAME_COST");
    return wanted ? std::max(0.0, std::atof(wanted)) : 0.0;
}

// Counts the frames shown from the first one on and reports once the span has passed.
struct FrameCostReport {
    double span = 0.0;
    double startWall = -1.0;
    double startProcessor = 0.0;
    long frames = 0;

    void frameShown()
    {
        if (span <= 0.0)
            return;
        const double now = steadySeconds();
        if (startWall < 0.0) {
            startWall = now;
            startProcessor = processorSecondsUsed();
            return;
        }
        ++frames;
        if (now - startWall < span)
            return;
        const double processor = processorSecondsUsed() - startProcessor;
        const double perFrameMs = 1000.0 * processor / static_cast<double>(frames);
        std::fprintf(stderr, "sablewind: %ld frames shown in %.3f s, %.3f s of processor time, %.3f ms per frame\n",
                     frames, now - startWall, processor, perFrameMs);
        span = 0.0;
    }
};

// The end of every live run, whatever ended it: the music's tape stop while the picture still
// stands, then the screen given back.
int endSession(int status)
{
    musicTrack.close();
    display.close();
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}

// SIGINT, SIGTERM or SIGHUP: the sound stops at once (no tape stop), the screen is given back,
// one line, and the signal's status.
int endAfterSignal(int signal)
{
    musicTrack.stopAtOnce();
    endSession(0);
    if (claimStopMessage())
        std::fprintf(stderr, "sablewind: stopped by %s\n", stopSignalName(signal));
    return stopSignalExitStatus(signal);
}

// Start-up's file reading runs beside the opening of the window and the sound device, which
// mostly wait for the display server: on two cores the pictures are in about when the window is.
// Every way out of the session calls finish() first, so no message of start-up's comes late.
class StartupLoad {
public:
    explicit StartupLoad(bool (*build)()) : build_(build)
    {
        if (!THREADS_AVAILABLE)
            return;  // finish() builds on this one, after the display and the music have opened
        try {
            loader_ = std::thread([this] { built_ = buildOrSay(build_); });
        } catch (const std::system_error&) {
            // No thread to spare: finish() builds on this one.
        }
    }
    ~StartupLoad()
    {
        if (loader_.joinable())
            loader_.join();
    }
    StartupLoad(const StartupLoad&) = delete;
    StartupLoad& operator=(const StartupLoad&) = delete;

    // Whether start-up built everything (its own message is out when not).
    bool finish()
    {
        if (loader_.joinable())
            loader_.join();
        else if (!finished_)
            built_ = buildOrSay(build_);
        finished_ = true;
        return built_;
    }

private:
    // Out of memory is one more reason start-up can fail, said in one line as the others are.
    static bool buildOrSay(bool (*build)())
    {
        try {
            return build();
        } catch (const std::bad_alloc&) {
            sayOutOfMemory("load the presentation");
            return false;
        }
    }

    bool (*build_)();
    std::thread loader_;
    bool built_ = false;
    bool finished_ = false;
};

// What the passes share: they outlive runLiveSession's own frame in a browser, whose loop
// starts after it has returned.
struct PassState {
    LiveFrame (*runPass)() = nullptr;
    bool reportStart = false;
    FrameCostReport frameCost;
};

PassState passState;

// One frame: drawn, given its title and presented. False once the session has ended.
bool runOnePass(int* status)
{
    if (const int signal = stopSignalCaught()) {
        *status = endAfterSignal(signal);
        return false;
    }
    LiveFrame frame{};
    try {
        frame = passState.runPass();
    } catch (const std::bad_alloc&) {
        musicTrack.stopAtOnce();
        sayOutOfMemory("draw a frame");
        *status = endSession(1);
        return false;
    }
    display.setTitle(frame.title);
    const PresentResult result = display.present(frame.screen);
    if (result == PRESENT_QUIT) {
        const int signal = stopSignalCaught();
        *status = signal ? endAfterSignal(signal) : endSession(0);
        return false;
    }
    if (result == PRESENT_SHOWN) {
        passState.frameCost.frameShown();
        if (passState.reportStart) {
            passState.reportStart = false;
            std::fprintf(stderr, "sablewind: first frame shown %.3f s after launch, %.3f s of processor time\n",
                         secondsSinceLaunch(), processorSecondsUsed());
        }
    }
    return true;
}

}  // namespace

int runLiveSession(const LiveSession& session)
{
    // Caught before the display starts, so the platform keeps its own handlers out; whatever
    // the program is doing (a display server that stopped answering included), a stop takes
    // at most a second.
    catchStopSignals();
    limitStopTime(0.8);
    StartupLoad startup(session.buildPresentation);
    if (!display.open(session.title, session.width, session.height, session.displayOptions)) {
        // One line: start-up's own, when it failed too (memory running out fails both).
        if (startup.finish())
            std::fprintf(stderr, "sablewind: cannot open a %dx%d display\n", session.width, session.height);
        return 1;
    }
    // Without a sound device the presentation plays silent on the wall clock (one line says so).
    musicTrack.open(session.musicPath);
    std::string refusal;
    if (!startLiesInsideMusic(session.startSeconds, musicTrack.hasMusic(), musicTrack.lengthBytes(), &refusal)) {
        startup.finish();
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return endSession(2);
    }
    if (!startup.finish())
        return endSession(1);
    musicTrack.sayNotices();

    musicTrack.setExtraDelay(session.audioDelaySeconds);
    musicTrack.play();
    inputState.seekPending = 0;
    if (session.startSeconds > 0.0) {
        // As a seek key would: the first frame's time is the position sought, and every scene
        // state starts from there as it would after a jump.
        demoTime = musicTrack.bytesToSeconds(musicTrack.seekTo(static_cast<float>(session.startSeconds)));
    }
    frameClock.start();

    passState.runPass = session.runPass;
    passState.reportStart = startReportWanted();
    passState.frameCost = FrameCostReport{frameCostReportSeconds()};
    return runFrameLoop(runOnePass, session.displayOptions.vsync);
}
