// A child program started from an argument list (never through a shell), with a pipe to its
// standard input. Used to stream frames into ffmpeg.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

struct ChildProcess {
    pid_t pid = -1;
    int input = -1;  // write end of the child's standard input
};

// Starts `arguments[0]`, looked up on PATH, with the arguments as given. Returns false with a
// one-line reason when it cannot be started (for example, not installed).
bool startChildWithInput(const std::vector<std::string>& arguments, ChildProcess& child, std::string* error);

// Writes all bytes to the child's input; false when the child has gone (a broken pipe).
bool writeToChild(ChildProcess& child, const void* bytes, size_t count);

// Closes the input and waits; returns the child's exit status, or −1 when it died by a signal.
int finishChild(ChildProcess& child);

// Ends the child at once (used when the user interrupts), then reaps it.
void killChild(ChildProcess& child);

// Whether a program can be found on PATH.
bool programOnPath(const std::string& name);
