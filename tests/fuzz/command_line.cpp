// The command-line parser on arbitrary arguments (the input split at NUL bytes), and the
// quoting every usage error uses.
#include "program/command_line.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> words(1, "sablewind");
    words.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += char(data[i]);
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);

    CommandLine options;
    std::string error;
    if (!parseCommandLine(int(words.size()), argv.data(), options, &error)) {
        // A usage error is one line of reasonable length, whatever the arguments.
        if (error.empty() || error.find('\n') != std::string::npos || error.size() > 400)
            std::abort();
        return 0;
    }
    if (options.fps < 1 || options.fps > 1000)
        std::abort();
    for (const std::string& word : words) {
        const std::string quoted = quoteArgument(word.c_str());
        for (char c : quoted)
            if (static_cast<unsigned char>(c) < 0x20)
                std::abort();
    }
    return 0;
}
