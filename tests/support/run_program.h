// Running the built presentation from tests: in its run folder, with arguments, capturing its
// exit status, its standard output and its standard error.
#pragma once
#include <string>
#include <vector>

struct ProgramResult {
    int exitStatus = -1;     // −1 when it did not exit normally
    std::string errorText;   // what it wrote on stderr
    std::string outputText;  // what it wrote on stdout
};

// Runs SABLEWIND_RUN_DIR/sablewind with the arguments, working directory = the run folder,
// extra environment variables "NAME=value" added.
// The command that starts the presentation of this build: its path, after the emulator's words
// for a cross-built program. Tests that start it themselves put their arguments after these.
std::vector<std::string> presentationCommand();

ProgramResult runPresentation(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment = {});

// The same with another working directory (a run folder the test prepared).
ProgramResult runPresentationIn(const std::string& folder, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {});

// A fresh empty folder under the system's temporary folder.
std::string makeTemporaryFolder(const std::string& prefix);
