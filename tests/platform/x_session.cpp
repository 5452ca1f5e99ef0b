#include "tests/platform/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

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
    // The server picks a free display number and writes it to the pipe (its descriptor 3) once
    // it accepts clients.
    ChildSetup setup;
    setup.output = setup.error = STREAM_NULL;
    setup.passDescriptor = pipeFds[1];
    server_.start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, setup);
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

void XServer::crash()
{
    server_.kill();
    name_.clear();
}

void XServer::stop()
{
    if (server_.running()) {
        server_.signal(SIGTERM);
        if (!server_.waitFor(5000, nullptr))
            server_.kill();
    }
    name_.clear();
}

bool startLogged(ChildProcess& child, const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment, const std::string& workingDirectory,
                 const std::string& outputPath, const std::string& errorPath)
{
    ChildSetup setup;
    setup.environment = environment;
    setup.workingDirectory = workingDirectory;
    setup.defaultStopSignals = true;  // the tests that send them must not depend on how they were started
    setup.output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    setup.error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool started = setup.output >= 0 && setup.error >= 0 && child.start(argv, setup);
    if (setup.output >= 0)
        close(setup.output);
    if (setup.error >= 0)
        close(setup.error);
    return started;
}

int runCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
               int timeoutMs, std::string* output)
{
    ChildSetup setup;
    setup.environment = environment;
    setup.output = STREAM_PIPE;
    setup.error = STREAM_NULL;
    ChildProcess command;
    if (!command.start(argv, setup))
        return -1;
    // Read on while it runs (a screenshot is bigger than a pipe holds); the deadline bounds the
    // wait for its end, and a command that never closes its output is ended by it.
    std::string text;
    std::thread reader([&] { text = command.readOutput(); });
    int status = -1;
    if (!command.waitFor(timeoutMs, &status)) {
        command.kill();
        status = -1;
    }
    reader.join();
    if (output)
        *output = text;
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
    const int status =
        runCommand({"import", "-window", "root", "-depth", "8", "rgb:-"}, {{"DISPLAY", server.name()}}, 20000, &raw);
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
