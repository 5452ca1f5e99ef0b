#include "run_program.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

static void readWholeFile(const char* path, std::string& text)
{
    if (FILE* file = std::fopen(path, "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
}

ProgramResult runPresentation(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    return runPresentationIn(SABLEWIND_RUN_DIR, arguments, environment);
}

ProgramResult runPresentationIn(const std::string& folder, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment)
{
    ProgramResult result;
    const std::string program = std::string(SABLEWIND_RUN_DIR) + "/sablewind";
    char errorPath[] = "/tmp/sablewind-stderr-XXXXXX";
    char outputPath[] = "/tmp/sablewind-stdout-XXXXXX";
    const int errorFile = mkstemp(errorPath);
    const int outputFile = mkstemp(outputPath);
    if (errorFile < 0 || outputFile < 0)
        return result;

    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> environmentWords;
    for (char** e = environ; *e; ++e)
        environmentWords.push_back(*e);
    environmentWords.insert(environmentWords.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& word : environmentWords)
        envp.push_back(word.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errorFile, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Run in the given folder, where data/ and the music are.
    const std::string command = "cd \"$0\" && exec \"$@\"";
    std::vector<char*> shellArgv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                                    const_cast<char*>(command.c_str()), const_cast<char*>(folder.c_str())};
    for (size_t i = 0; i + 1 < argv.size(); ++i)
        shellArgv.push_back(argv[i]);
    shellArgv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, shellArgv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(errorFile);
    close(outputFile);
    readWholeFile(errorPath, result.errorText);
    readWholeFile(outputPath, result.outputText);
    std::remove(errorPath);
    std::remove(outputPath);
    return result;
}

std::string makeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
