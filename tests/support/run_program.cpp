/*
 * Runs the built program as a child process and gathers its exit status and both output streams.
 * The output goes through two temporary files, which are read back once the child has ended and
 * then removed. The shorter run call only fills in the default folder, so both share one path and
 * one way of building the command.
 */
#include "run_program.h"

#include "platform/posix/child_process.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

// Appends to text in blocks of up to 4096 bytes; a file that cannot be opened leaves text as it
// was.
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

std::vector<std::string> presentationCommand()
{
    std::vector<std::string> command;
#ifdef SABLEWIND_PROGRAM_RUNNER
    // The emulator a cross-built program runs under, its words before the program's path.
    std::istringstream runner(SABLEWIND_PROGRAM_RUNNER);
    for (std::string word; runner >> word;)
        command.push_back(word);
#endif
    command.push_back(std::string(SABLEWIND_RUN_DIR) + "/sablewind");
    return command;
}

ProgramResult runPresentation(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    return runPresentationIn(SABLEWIND_RUN_DIR, arguments, environment);
}

ProgramResult runPresentationIn(const std::string& folder, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment)
{
    ProgramResult result;
    // mkstemp overwrites the X's in place, so these must be writable arrays, and afterwards they
    // hold the real paths.
    char errorPath[] = "/tmp/sablewind-stderr-XXXXXX";
    char outputPath[] = "/tmp/sablewind-stdout-XXXXXX";
    ChildSetup setup;
    setup.workingDirectory = folder;  // where data/ and the music are
    setup.error = mkstemp(errorPath);
    setup.output = mkstemp(outputPath);
    for (const std::string& variable : environment) {
        const size_t equals = variable.find('=');
        // Splits at the first equals sign: "A=b=c" sets A to "b=c", and a bare "A" sets it to
        // empty.
        setup.environment[variable.substr(0, equals)] = equals == std::string::npos ? "" : variable.substr(equals + 1);
    }
    // Without both files nothing is started, and exitStatus keeps its initial -1.
    if (setup.error >= 0 && setup.output >= 0) {
        std::vector<std::string> argv = presentationCommand();
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ChildProcess program;
        if (program.start(argv, setup))
            result.exitStatus = program.wait();
    }
    if (setup.error >= 0)
        close(setup.error);
    if (setup.output >= 0)
        close(setup.output);
    readWholeFile(errorPath, result.errorText);
    readWholeFile(outputPath, result.outputText);
    std::remove(errorPath);
    std::remove(outputPath);
    return result;
}

std::string makeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp fills in the pattern's own buffer and returns it, or null on failure, which becomes
    // an empty string.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
