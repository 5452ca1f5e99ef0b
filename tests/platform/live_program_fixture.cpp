#include "tests/platform/live_program_fixture.h"

#include "run_program.h"
#include "tests/platform/live_window.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

using Clock = std::chrono::steady_clock;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void LiveProgramFixture::SetUp()
{
    ASSERT_TRUE(haveProgram("Xvfb") && haveProgram("xdotool") && haveProgram("import"))
        << "Xvfb, xdotool and ImageMagick's import are needed (scripts/setup.sh installs them)";
    ASSERT_EQ(access(PROGRAM.c_str(), X_OK), 0) << PROGRAM << " is not built";
    ASSERT_EQ(access((RUN_DIR + "/data").c_str(), F_OK), 0) << NO_DATA;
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
    while (Clock::now() < deadline && program.running()) {
        const std::string window = presentationWindow(server);
        if (!window.empty())
            return window;
        sleepMs(100);
    }
    return "";
}

void LiveProgramFixture::quitWithEscape()
{
    ASSERT_TRUE(pressKey(server, "Escape"));
    int status = -1;
    ASSERT_TRUE(program.waitFor(10000, &status)) << diagnostics();
    EXPECT_EQ(status, 0) << diagnostics();
}

void LiveProgramFixture::TearDown()
{
    if (program.running())
        program.kill();
    if (pulse.running())
        pulse.kill();
    if (!pulseFolder.empty())
        std::filesystem::remove_all(pulseFolder);
}

bool LiveProgramFixture::startPulse(std::string* reason)
{
    if (!haveProgram("pulseaudio") || !haveProgram("pactl")) {
        *reason = "pulseaudio and pactl are needed (scripts/setup.sh installs them)";
        return false;
    }
    pulseFolder = makeTemporaryFolder("sablewind-pulse");
    pulseEnvironment = {{"PULSE_RUNTIME_PATH", pulseFolder},
                        {"PULSE_STATE_PATH", pulseFolder},
                        {"HOME", pulseFolder},
                        {"PULSE_SERVER", "unix:" + pulseFolder + "/native"}};
    if (!startLogged(pulse,
                     {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--log-target=stderr", "-L", "module-null-sink sink_name=sablewind_test", "-L",
                      "module-native-protocol-unix socket=" + pulseFolder + "/native auth-anonymous=1"},
                     pulseEnvironment, pulseFolder, pulseFolder + "/out.txt", pulseFolder + "/err.txt")) {
        *reason = "pulseaudio did not start";
        return false;
    }
    for (int i = 0; i < 100; ++i) {
        std::string sinks;
        if (runCommand({"pactl", "list", "short", "sinks"}, pulseEnvironment, 5000, &sinks) == 0 &&
            sinks.find("sablewind_test") != std::string::npos)
            return true;
        sleepMs(100);
    }
    *reason = "pulseaudio did not answer: " + readFile(pulseFolder + "/err.txt");
    return false;
}

std::map<std::string, std::string> LiveProgramFixture::environmentWithPulse() const
{
    std::map<std::string, std::string> withPulse = environment("pulseaudio");
    withPulse.insert(pulseEnvironment.begin(), pulseEnvironment.end());
    return withPulse;
}

std::string LiveProgramFixture::playingStream()
{
    std::map<std::string, std::string> inEnglish = pulseEnvironment;
    inEnglish["LC_ALL"] = "C";
    for (int waited = 0; waited < 10000; waited += 100) {
        std::string listed;
        if (runCommand({"pactl", "list", "sink-inputs"}, inEnglish, 5000, &listed) == 0) {
            std::istringstream lines(listed);
            std::string line, stream;
            while (std::getline(lines, line)) {
                const size_t text = line.find_first_not_of(" \t");
                if (text == std::string::npos)
                    continue;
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
