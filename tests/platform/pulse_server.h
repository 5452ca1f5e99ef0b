// A PulseAudio server of a test's own, in a temporary folder, with one null sink as the only
// sound device: programs reach it through environment().
#pragma once
#include "platform/posix/child_process.h"

#include <map>
#include <string>

inline const char* const TEST_SINK = "sablewind_test";

class PulseServer {
public:
    ~PulseServer() { stop(); }
    // False (with *reason) when pulseaudio is missing, does not start or does not answer.
    bool start(std::string* reason);
    void stop();
    // PULSE_SERVER and the folders that keep the server's files out of the user's.
    const std::map<std::string, std::string>& environment() const { return environment_; }
    const std::string& folder() const { return folder_; }

private:
    ChildProcess server_;
    std::string folder_;
    std::map<std::string, std::string> environment_;
};
