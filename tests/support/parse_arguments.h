// Parsing a command line written as a list of words, as the shell would hand it to the program.
#pragma once
#include "program/command_line.h"

#include <string>
#include <vector>

inline bool parse(std::vector<std::string> arguments, CommandLine& out, std::string* error = nullptr)
{
    arguments.insert(arguments.begin(), "sablewind");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, error);
}
