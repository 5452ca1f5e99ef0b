/*
 * Runs a command as a child process and captures its text, which the ffprobe helper then trims.
 */
#include "media_tools.h"

#include "platform/posix/child_process.h"

#include <sstream>

std::string commandOutput(const std::vector<std::string>& argv)
{
    ChildSetup setup;
    setup.output = STREAM_PIPE;
    setup.error = STREAM_NULL;
    ChildProcess child;
    std::string out;
    if (child.start(argv, setup)) {
        // Read before waiting: a child blocked on a full pipe would never exit.
        out = child.readOutput();
        child.wait();
    }
    return out;
}

std::string probeMedia(const std::string& file, const std::string& query)
{
    std::vector<std::string> argv = {"ffprobe", "-v", "error"};
    std::istringstream words(query);
    for (std::string word; words >> word;)
        argv.push_back(word);
    // The file: prefix keeps a colon in the name from being taken for a protocol.
    argv.insert(argv.end(), {"-of", "csv=p=0", "file:" + file});
    std::string out = commandOutput(argv);
    while (!out.empty() && (out.back() == '\n' || out.back() == ','))
        out.pop_back();
    return out;
}
