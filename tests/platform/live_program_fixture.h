// The built presentation run live on a private Xvfb server with SDL's dummy sound driver: what
// every live test needs to start it, wait for its first frame, read what it said and end it.
#pragma once
#include "tests/platform/pulse_server.h"
#include "tests/platform/x_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

inline const std::string RUN_DIR = SABLEWIND_RUN_DIR;
inline const std::string PROGRAM = RUN_DIR + "/sablewind";
// Start-up loads every picture and model: a build configured without generated data cannot
// show the presentation, only fail before it.
inline const std::string NO_DATA =
    RUN_DIR + " has no data/: configure with SABLEWIND_ASSETS=ON to run the presentation";

void sleepMs(int ms);

class LiveProgramFixture : public testing::Test {
protected:
    // Fails without Xvfb, the X tools, the built program or its generated data.
    void SetUp() override;
    // Ends the program and the sound server where they still run.
    void TearDown() override;

    // The program's environment: this server, the X11 video driver, the given sound driver.
    std::map<std::string, std::string> environment(const std::string& audioDriver = "dummy") const;

    // Starts the program with the arguments and the environment, its output logged.
    bool start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment);
    // Waits until the window carries a frame-rate title (the first pass is done); returns the
    // window, or "" when none came in time or the program ended.
    std::string waitForFirstFrame(int timeoutMs = 120000);
    // Starts the program, then waits for its first frame.
    std::string startAndWaitForFrame(const std::vector<std::string>& arguments)
    {
        return start(arguments, environment()) ? waitForFirstFrame() : "";
    }
    // Esc ends the program with status 0 within timeoutMs.
    void quitWithEscape(int timeoutMs = 10000);

    // A PulseAudio server of this test's own with one null sink as the only sound device;
    // pulse.environment() reaches it.
    bool startPulse(std::string* reason);
    // The environment of a program that plays on that server through the given driver: SDL's
    // "pulseaudio", or "" for the program's own ALSA output through PulseAudio's plugin.
    std::map<std::string, std::string> environmentWithPulse(const std::string& audioDriver = "pulseaudio") const;
    // The number of a stream playing (not paused) on that server, once there is one; "" when
    // none came within ten seconds.
    std::string playingStream();

    std::string diagnostics() const { return "\nstdout: " + readFile(output) + "\nstderr: " + readFile(errors); }

    XServer server;
    ChildProcess program;
    std::string output;
    std::string errors;
    PulseServer pulse;
};
