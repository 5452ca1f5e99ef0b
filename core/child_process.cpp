/*
 * Starts a program with posix_spawnp and feeds it through a pipe whose write end the ChildProcess
 * holds. A successful start fills in pid and input; writes then go to input until finishChild or
 * killChild closes it and reaps the process. Both leave the fields at -1, so calling either again
 * is harmless.
 */
#include "core/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool programOnPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string folders = path;
    size_t start = 0;
    // The <= lets an empty last entry through: "/bin:" has size 5, and start 5 yields "", read as
    // the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info;
        // Folders can carry the execute bit too, so S_ISREG rules them out.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool startChildWithInput(const std::vector<std::string>& arguments, ChildProcess& child, std::string* error)
{
    if (arguments.empty() || !programOnPath(arguments[0])) {
        if (error)
            *error = (arguments.empty() ? std::string("no program") : arguments[0]) + " not found on PATH";
        return false;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        if (error)
            *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // If the child kept this write end, it would never see the end of its own input.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int result = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a read end, writing to a dead child would not fail with a broken pipe.
    close(pipeEnds[0]);
    // posix_spawnp returns the error number itself, so the message uses result, not errno.
    if (result != 0) {
        close(pipeEnds[1]);
        if (error)
            *error = "cannot start " + arguments[0] + ": " + std::strerror(result);
        return false;
    }
    // A child that quits early must show up as a failed write, not kill us with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    child.pid = pid;
    child.input = pipeEnds[1];
    return true;
}

bool writeToChild(ChildProcess& child, const void* bytes, size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    // A pipe may take only part of the bytes, so the loop goes on from where the last write
    // stopped.
    while (count > 0) {
        const ssize_t written = write(child.input, next, count);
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

int finishChild(ChildProcess& child)
{
    if (child.input >= 0) {
        // Must come before the wait: a child that reads to the end of its input would otherwise
        // never exit.
        close(child.input);
        child.input = -1;
    }
    if (child.pid <= 0)
        return -1;
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    child.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void killChild(ChildProcess& child)
{
    // kill with pid -1 would signal every process we may signal.
    if (child.pid > 0)
        kill(child.pid, SIGKILL);
    finishChild(child);
}
