#include "tests/platform/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string key = text.substr(0, text.find('='));
        if (!changes.count(key))
            result.push_back(text);
    }
    for (const auto& [key, value] : changes)
        if (!value.empty())
            result.push_back(key + "=" + value);
    return result;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// fork + exec with the given environment; standard output and error to the given descriptors
// (or /dev/null when -1).
pid_t spawn(std::vector<std::string> argv, const std::map<std::string, std::string>& environment,
            const std::string& workingDirectory, int outputFd, int errorFd, int keepFd = -1)
{
    std::vector<std::string> env = mergedEnvironment(environment);
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(env);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Child: only async-signal-safe calls from here.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(outputFd >= 0 ? outputFd : null, 1);
    dup2(errorFd >= 0 ? errorFd : null, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
        _exit(126);
    execvpe(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
}

bool waitPid(pid_t pid, int timeoutMs, int* status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            if (status)
                *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void killAndReap(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

// Sanitizer builds: libdbus, which SDL loads for the screen saver, keeps allocations until the
// process ends on purpose. Not the presentation's leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

bool haveProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

bool XServer::start(const std::string& screen, std::string* reason)
{
    stop();
    if (std::sscanf(screen.c_str(), "%dx%d", &width_, &height_) != 2) {
        *reason = "bad screen " + screen;
        return false;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        *reason = "pipe failed";
        return false;
    }
    // The server picks a free display number and writes it to the pipe once it accepts clients.
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                  "-noreset"},
                 {}, "", -1, -1, pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&wait, 1, 100) > 0) {
            char c;
            const ssize_t got = read(pipeFds[0], &c, 1);
            if (got <= 0 || c == '\n')
                break;
            number += c;
        }
    }
    close(pipeFds[0]);
    if (number.empty()) {
        *reason = "Xvfb did not start";
        stop();
        return false;
    }
    name_ = ":" + number;
    return true;
}

void XServer::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!waitPid(pid_, 5000, nullptr))
            killAndReap(pid_);
    }
    pid_ = -1;
    name_.clear();
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                         const std::string& workingDirectory, const std::string& outputPath,
                         const std::string& errorPath)
{
    stop();
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0 && err >= 0)
        pid_ = spawn(argv, environment, workingDirectory, out, err);
    if (out >= 0)
        close(out);
    if (err >= 0)
        close(err);
    return pid_ > 0;
}

bool ChildProcess::waitForExit(int timeoutMs, int* status)
{
    if (pid_ <= 0)
        return false;
    if (!waitPid(pid_, timeoutMs, status))
        return false;
    pid_ = -1;
    return true;
}

bool ChildProcess::running()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    if (waitPid(pid_, 0, &status)) {
        pid_ = -1;
        return false;
    }
    return true;
}

void ChildProcess::stop()
{
    if (pid_ > 0)
        killAndReap(pid_);
    pid_ = -1;
}

int runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               int timeoutMs, std::string* output)
{
    char pattern[] = "/tmp/sablewind_command_XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return -1;
    const pid_t pid = spawn(argv, environment, "", fd, -1);
    close(fd);
    int status = -1;
    if (!waitPid(pid, timeoutMs, &status)) {
        killAndReap(pid);
        status = -1;
    }
    if (output)
        *output = readFile(pattern);
    unlink(pattern);
    return status;
}

uint32_t Screenshot::pixel(int x, int y) const
{
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return static_cast<uint32_t>(rgb[at]) << 16 | static_cast<uint32_t>(rgb[at + 1]) << 8 | rgb[at + 2];
}

bool Screenshot::allBlack() const
{
    for (uint8_t value : rgb)
        if (value > 8)
            return false;
    return true;
}

bool captureScreen(const XServer& server, Screenshot& out)
{
    std::string raw;
    // ImageMagick writes the root window as raw 8-bit RGB on standard output.
    const int status = runCommand({"import", "-window", "root", "-depth", "8", "rgb:-"},
                                  {{"DISPLAY", server.name()}}, 20000, &raw);
    const size_t expected = static_cast<size_t>(server.width()) * server.height() * 3;
    if (status != 0 || raw.size() != expected)
        return false;
    out.width = server.width();
    out.height = server.height();
    out.rgb.assign(raw.begin(), raw.end());
    return true;
}

bool pressKey(const XServer& server, const std::string& key)
{
    return runCommand({"xdotool", "key", "--clearmodifiers", key}, {{"DISPLAY", server.name()}}, 10000) == 0;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
