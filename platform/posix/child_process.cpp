/*
 * Starts a program with posix_spawnp, feeds and reads it through optional pipes, and collects its
 * exit status. Starting first turns the requested streams into a list of file actions that the
 * child carries out in order, then closes our copies of the child's pipe ends. The process id and
 * the two pipe descriptors are the only state, each −1 when there is none, so ending or closing
 * twice does nothing. Reaping resets the id, so an exit status can be had only once.
 */
#include "platform/posix/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Entries named in changes are left out first and then added with their new values, so no changed
// name appears twice. With HOME set to "/tmp" and LANG to "", the result has HOME=/tmp and no
// LANG.
std::vector<std::string> changedEnvironment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.count(text.substr(0, text.find('='))))
            result.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty())
            result.push_back(name + "=" + value);
    return result;
}

// The pointers lead into the strings of words, which must stay alive and unchanged while the
// result is used. The final null is how posix_spawnp finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& words)
{
    std::vector<char*> result;
    for (std::string& word : words)
        result.push_back(word.data());
    result.push_back(nullptr);
    return result;
}

// A child that calls exit(3) gives 3; one ended by SIGKILL gives −1.
int statusOf(int raw)
{
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Resetting to −1 keeps a second call from closing an unrelated file that has since been given the
// same number.
void closeIfOpen(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// Sets up one standard stream of the child: ours, /dev/null, a descriptor of ours, or one end
// of a new pipe (the other end is returned in *ours).
bool routeStream(posix_spawn_file_actions_t& actions, int stream, int target, bool childReads, int* ours,
                 std::vector<int>& childEnds)
{
    if (stream == STREAM_INHERIT)
        return true;
    if (stream == STREAM_NULL)
        return posix_spawn_file_actions_addopen(&actions, target, "/dev/null", childReads ? O_RDONLY : O_WRONLY, 0) ==
               0;
    if (stream == STREAM_PIPE) {
        int ends[2];
        // Close-on-exec covers both ends; the copy that dup2 makes on the target doesn't inherit
        // the flag, so the child keeps just that one.
        if (pipe2(ends, O_CLOEXEC) != 0)
            return false;
        const int childEnd = childReads ? ends[0] : ends[1];
        *ours = childReads ? ends[1] : ends[0];
        // Recorded before the action is added, so start closes it even when that fails.
        childEnds.push_back(childEnd);
        return posix_spawn_file_actions_adddup2(&actions, childEnd, target) == 0;
    }
    return posix_spawn_file_actions_adddup2(&actions, stream, target) == 0;
}

}  // namespace

bool programOnPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    const std::string folders = path;
    size_t start = 0;
    // The comparison includes the size so that a trailing colon still yields its empty folder,
    // meaning the current one: "/bin:" is tried as "/bin" and then ".".
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info;
        // Directories usually pass X_OK too, hence the test for a regular file.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0)
        kill();
    closeIfOpen(input_);
    closeIfOpen(output_);
}

bool ChildProcess::start(const std::vector<std::string>& argv, const ChildSetup& setup, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // An object can be started again: the former child is killed and its pipes closed before their
    // numbers are overwritten.
    if (pid_ > 0)
        kill();
    closeIfOpen(input_);
    closeIfOpen(output_);
    if (argv.empty())
        return fail("no program to start");
    if (!programOnPath(argv[0]))
        return fail(argv[0] + " not found on PATH");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> childEnds;
    // Output must be routed before error: for a shared pipe, error is copied from the child's
    // descriptor 1, which has to be the pipe by then.
    bool ready = routeStream(actions, setup.input, STDIN_FILENO, true, &input_, childEnds) &&
                 routeStream(actions, setup.output, STDOUT_FILENO, false, &output_, childEnds) &&
                 (setup.error == STREAM_PIPE && setup.output == STREAM_PIPE
                      ? posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO) == 0
                      : routeStream(actions, setup.error, STDERR_FILENO, false, &output_, childEnds));
    int firstClosed = 3;
    if (ready && setup.passDescriptor >= 0) {
        // Comes after the streams because a pipe end may itself be number 3; by now it has been
        // copied to its target.
        ready = posix_spawn_file_actions_adddup2(&actions, setup.passDescriptor, 3) == 0;
        firstClosed = 4;
    }
    // Nothing else of ours goes along: a pipe end kept open by a child would never see its end.
    if (ready)
        ready = posix_spawn_file_actions_addclosefrom_np(&actions, firstClosed) == 0;
    if (ready && !setup.workingDirectory.empty())
        ready = posix_spawn_file_actions_addchdir_np(&actions, setup.workingDirectory.c_str()) == 0;

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ready && setup.defaultStopSignals) {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        for (int number : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&stopSignals, number);
        ready = posix_spawnattr_setsigdefault(&attributes, &stopSignals) == 0 &&
                posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF) == 0;
    }

    // Stays as the reason reported when a preparation step failed and nothing was spawned.
    int result = EINVAL;
    if (ready) {
        std::vector<std::string> words = argv;
        std::vector<std::string> environment = changedEnvironment(setup.environment);
        std::vector<char*> argvPointers = pointersTo(words);
        std::vector<char*> environmentPointers = pointersTo(environment);
        result = posix_spawnp(&pid_, argv[0].c_str(), &actions, &attributes, argvPointers.data(),
                              environmentPointers.data());
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // If we kept the write end of the output pipe, readOutput would never see its end.
    for (int end : childEnds)
        close(end);
    if (result != 0) {
        pid_ = -1;
        closeIfOpen(input_);
        closeIfOpen(output_);
        return fail("cannot start " + argv[0] + ": " + std::strerror(result));
    }
    // A child that quits early must show up as a failed write, not end us with SIGPIPE.
    if (input_ >= 0)
        std::signal(SIGPIPE, SIG_IGN);
#ifdef F_SETPIPE_SZ
    if (input_ >= 0 && setup.inputPipeBytes > 0)
        fcntl(input_, F_SETPIPE_SZ, setup.inputPipeBytes);  // a wish: the default size still works
#endif
    return true;
}

// Blocks while the pipe is full. One write may take only part: of 100000 bytes, 65536 may go first
// and the loop sends the other 34464.
bool ChildProcess::writeInput(const void* bytes, size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = write(input_, next, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

void ChildProcess::closeInput()
{
    closeIfOpen(input_);
}

std::string ChildProcess::readOutput()
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    closeIfOpen(output_);
    return text;
}

// Input is closed first, since a child that reads until end of input would otherwise never finish.
// Output isn't drained here, so a child with much to say needs readOutput before this or on
// another thread.
int ChildProcess::wait()
{
    closeInput();
    if (pid_ <= 0)
        return -1;
    int raw = 0;
    while (waitpid(pid_, &raw, 0) < 0) {
        if (errno != EINTR) {
            pid_ = -1;
            return -1;
        }
    }
    pid_ = -1;
    return statusOf(raw);
}

// Checks every 10 ms without blocking; a timeout of 0 checks once. Unlike wait, it leaves the
// input open while the child runs.
bool ChildProcess::waitFor(int timeoutMs, int* status)
{
    if (pid_ <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            closeInput();
            if (status)
                *status = statusOf(raw);
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Finding the child ended also reaps it and drops its status, so a later wait returns −1.
bool ChildProcess::running()
{
    return pid_ > 0 && !waitFor(0, nullptr);
}

// The guard matters: to the system's kill, −1 means every process we may signal and 0 our own
// group.
void ChildProcess::signal(int number)
{
    if (pid_ > 0)
        ::kill(pid_, number);
}

void ChildProcess::kill()
{
    signal(SIGKILL);
    wait();
}
