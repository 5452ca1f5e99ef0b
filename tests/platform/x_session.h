// Test helpers for the platform layer: a private Xvfb server, programs run with a chosen
// environment (through platform/posix/child_process.h), screenshots and key presses through the X tools.
//
// Every helper starts its own processes and ends only those, by their process id.
#pragma once
#include "platform/posix/child_process.h"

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
    // Ends the server with SIGKILL, as a crash would: no client is told anything.
    void crash();
    const std::string& name() const { return name_; }  // ":N"
    int width() const { return width_; }
    int height() const { return height_; }

private:
    ChildProcess server_;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

// Starts a program with extra environment variables (an empty value removes one) in a working
// folder, its standard output and error written to the two files.
bool startLogged(ChildProcess& child, const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment, const std::string& workingDirectory,
                 const std::string& outputPath, const std::string& errorPath);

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
