// A child program started from an argument list (never through a shell): the one way this
// project starts a process, in the presentation (ffmpeg for the video export) and in its tests
// (the presentation itself, Xvfb, the X tools, the generators).
//
// The child gets our environment with the given changes, its own working folder when asked,
// and for each standard stream either ours, /dev/null, a descriptor of ours, or a pipe. No other
// descriptor of ours leaks into it. POSIX only: the Windows build starts no processes.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

constexpr int STREAM_INHERIT = -1;  // the child shares ours
constexpr int STREAM_NULL = -2;     // /dev/null
constexpr int STREAM_PIPE = -3;     // input: writeInput; output: readOutput

struct ChildSetup {
    std::string workingDirectory;                    // empty: ours
    std::map<std::string, std::string> environment;  // changes to ours; an empty value removes one
    int input = STREAM_NULL;                         // or a descriptor of ours
    int output = STREAM_INHERIT;
    // STREAM_PIPE for both output and error: one pipe, as 2>&1 makes; for either alone, the
    // pipe readOutput reads.
    int error = STREAM_INHERIT;
    int passDescriptor = -1;  // one more descriptor of ours, which the child sees as 3
    // For an input pipe: how many bytes it should hold (where the system lets us choose); 0
    // keeps the system's size. A pipe that holds a whole video frame wakes the reader once a
    // frame instead of once every 64 KiB.
    int inputPipeBytes = 0;
    // SIGINT, SIGTERM and SIGHUP at their defaults in the child even where ours are ignored (a
    // background job of a script ignores SIGINT): for tests that send them. Otherwise the child
    // keeps what we ignore, as a shell's child would.
    bool defaultStopSignals = false;
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();  // a child still running is killed and reaped
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0], looked up on PATH. False with a one-line reason when it cannot be started
    // (for example, not installed).
    bool start(const std::vector<std::string>& argv, const ChildSetup& setup, std::string* error = nullptr);

    // Writes all bytes to the child's input pipe; false when the child has gone (a broken pipe).
    bool writeInput(const void* bytes, size_t count);
    void closeInput();
    // Everything the child writes on its output pipe, until it closes it. May run on a thread
    // of its own while another waits for the child: nothing else touches the output pipe.
    std::string readOutput();

    // Closes the input and waits for the end: the exit status, or −1 when a signal ended it.
    int wait();
    // The same within timeoutMs; false (the child still running) when it did not end in time.
    bool waitFor(int timeoutMs, int* status);
    bool running();
    void signal(int number);
    // Ends the child at once and reaps it.
    void kill();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;   // write end of the child's input pipe
    int output_ = -1;  // read end of the child's output pipe
};

// Whether a program can be found on PATH (or, with a slash in it, exists and may be run).
bool programOnPath(const std::string& name);
