/*
 * Runs the built program as a child process on the test's X server and watches it from outside,
 * through its window, exit status and log files. SetUp must have named the two log files before
 * start() hands them to the child. A test then starts the server, launches with an environment
 * map, waits for the window and ends with Escape; TearDown cleans up after tests that stopped
 * early.
 */
#include "tests/platform/live_program_fixture.h"

#include "run_program.h"
#include "tests/platform/live_window.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

using Clock = std::chrono::steady_clock;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void LiveProgramFixture::SetUp()
{
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // tools, program or data.
    ASSERT_TRUE(haveProgram("Xvfb") && haveProgram("xdotool") && haveProgram("import"))
        << "Xvfb, xdotool and ImageMagick's import are needed (scripts/setup.sh installs them)";
    ASSERT_EQ(access(PROGRAM.c_str(), X_OK), 0) << PROGRAM << " is not built";
    ASSERT_EQ(access((RUN_DIR + "/data").c_str(), F_OK), 0) << NO_DATA;
    // The test's name keeps the logs of different tests apart; several starts within one test
    // share the same two paths.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    output = testing::TempDir() + "live_" + test + "_stdout.txt";
    errors = testing::TempDir() + "live_" + test + "_stderr.txt";
}

std::map<std::string, std::string> LiveProgramFixture::environment(const std::string& audioDriver) const
{
    // Sanitizer builds: the whole program's exit would report what the system libraries keep
    // (SDL's D-Bus connection), so leaks are checked by the in-process tests instead. The
    // caller's own options come first.
    const char* given = std::getenv("ASAN_OPTIONS");
    // Later sanitizer options override earlier ones, so leak checking stays off whatever the
    // caller set: "verbosity=1" becomes "verbosity=1:detect_leaks=0".
    return {{"DISPLAY", server.name()},
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", audioDriver},
            {"ASAN_OPTIONS", (given && *given ? std::string(given) + ":" : std::string()) + "detect_leaks=0"}};
}

bool LiveProgramFixture::start(const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment)
{
    std::vector<std::string> argv{PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return startLogged(program, argv, environment, RUN_DIR, output, errors);
}

std::string LiveProgramFixture::waitForFirstFrame(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A program that has ended can show no window, so the wait stops early and the result is
    // empty, as on a timeout.
    while (Clock::now() < deadline && program.running()) {
        const std::string window = presentationWindow(server);
        if (!window.empty())
            return window;
        sleepMs(100);
    }
    return "";
}

void LiveProgramFixture::quitWithEscape(int timeoutMs)
{
    ASSERT_TRUE(pressKey(server, "Escape"));
    int status = -1;
    // A fatal assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(program.waitFor(timeoutMs, &status)) << diagnostics();
    EXPECT_EQ(status, 0) << diagnostics();
}

void LiveProgramFixture::TearDown()
{
    if (program.running())
        program.kill();
    pulse.stop();
}

bool LiveProgramFixture::startPulse(std::string* reason)
{
    return pulse.start(reason);
}

std::map<std::string, std::string> LiveProgramFixture::environmentWithPulse(const std::string& audioDriver) const
{
    std::map<std::string, std::string> withPulse = environment(audioDriver);
    withPulse.insert(pulse.environment().begin(), pulse.environment().end());
    return withPulse;
}

std::string LiveProgramFixture::playingStream()
{
    std::map<std::string, std::string> inEnglish = pulse.environment();
    inEnglish["LC_ALL"] = "C";
    // Up to 100 rounds; only the pauses count, so slow pactl calls lengthen the wait.
    for (int waited = 0; waited < 10000; waited += 100) {
        std::string listed;
        if (runCommand({"pactl", "list", "sink-inputs"}, inEnglish, 5000, &listed) == 0) {
            std::istringstream lines(listed);
            std::string line, stream;
            while (std::getline(lines, line)) {
                const size_t text = line.find_first_not_of(" \t");
                // Blank lines must be skipped: compare() throws when its start is npos.
                if (text == std::string::npos)
                    continue;
                // The heading "Sink Input #7" comes before its stream's fields, so "7" is
                // remembered and returned once that stream reports it is not corked, that is, not
                // paused.
                if (line.compare(text, 12, "Sink Input #") == 0)
                    stream = line.substr(text + 12);
                else if (line.compare(text, 10, "Corked: no") == 0 && !stream.empty())
                    return stream;
            }
        }
        sleepMs(100);
    }
    return "";
}
