/*
 * Runs a private PulseAudio daemon as a child process and polls it with pactl until its null sink
 * is listed. start() fills folder_ and environment_, which the daemon and the pactl probes share,
 * so both use the same socket. stop() kills the daemon before deleting the folder it works in.
 */
#include "tests/platform/pulse_server.h"

#include "run_program.h"
#include "tests/platform/live_program_fixture.h"

#include <filesystem>

bool PulseServer::start(std::string* reason)
{
    if (!haveProgram("pulseaudio") || !haveProgram("pactl")) {
        *reason = "pulseaudio and pactl are needed (scripts/setup.sh installs them)";
        return false;
    }
    folder_ = makeTemporaryFolder("sablewind-pulse");
    environment_ = {{"PULSE_RUNTIME_PATH", folder_},
                    {"PULSE_STATE_PATH", folder_},
                    {"HOME", folder_},
                    {"PULSE_SERVER", "unix:" + folder_ + "/native"}};
    // -n skips the default startup script, so just the two -L modules load.
    if (!startLogged(server_,
                     {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--log-target=stderr", "-L", std::string("module-null-sink sink_name=") + TEST_SINK, "-L",
                      "module-native-protocol-unix socket=" + folder_ + "/native auth-anonymous=1"},
                     environment_, folder_, folder_ + "/out.txt", folder_ + "/err.txt")) {
        *reason = "pulseaudio did not start";
        return false;
    }
    // About ten seconds when pactl fails at once, longer when its calls take time.
    for (int i = 0; i < 100; ++i) {
        std::string sinks;
        if (runCommand({"pactl", "list", "short", "sinks"}, environment_, 5000, &sinks) == 0 &&
            sinks.find(TEST_SINK) != std::string::npos)
            return true;
        sleepMs(100);
    }
    *reason = "pulseaudio did not answer: " + readFile(folder_ + "/err.txt");
    return false;
}

void PulseServer::stop()
{
    if (server_.running())
        server_.kill();
    if (!folder_.empty())
        std::filesystem::remove_all(folder_);
    // Emptied so that a repeated stop(), such as the destructor's, deletes nothing.
    folder_.clear();
}
