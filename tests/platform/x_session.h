// Test helpers for the platform layer: a private Xvfb server, child processes with a chosen
// environment, screenshots and key presses through the X tools.
//
// Every helper starts its own processes and ends only those, by their process id.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// True when the named program is found on PATH.
bool haveProgram(const std::string& name);

// A virtual X server of its own, on a free display number chosen by the server itself.
class XServer {
public:
    ~XServer() { stop(); }
    // screen like "1280x1024x24". False (with *reason) when Xvfb cannot be started.
    bool start(const std::string& screen, std::string* reason);
    void stop();
    const std::string& name() const { return name_; }  // ":N"
    int width() const { return width_; }
    int height() const { return height_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

// A child process with extra environment variables (an empty value removes the variable).
class ChildProcess {
public:
    ~ChildProcess() { stop(); }
    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               const std::string& workingDirectory, const std::string& outputPath, const std::string& errorPath);
    // Waits up to timeoutMs for the exit. True with *status set (the exit code, or 128 + signal).
    bool waitForExit(int timeoutMs, int* status);
    bool running();
    void stop();  // SIGKILL and reap, if still running

private:
    pid_t pid_ = -1;
};

// Runs a command to completion (at most timeoutMs) and returns its exit code, or -1. Its
// standard output goes into *output when given; its standard error is dropped.
int runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               int timeoutMs, std::string* output = nullptr);

// The whole screen of an X server as packed 8-bit R, G, B.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    uint32_t pixel(int x, int y) const;  // 0x00RRGGBB
    bool allBlack() const;
};

bool captureScreen(const XServer& server, Screenshot& out);

// Presses and releases one key (an xdotool key name such as "Escape" or "1").
bool pressKey(const XServer& server, const std::string& key);

std::string readFile(const std::string& path);
