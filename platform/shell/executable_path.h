// Where the running program's own file is, for finding the data installed beside it.
#pragma once
#include <string>

// The program's full path, symbolic links resolved where the system says; empty where the
// system does not say (a web page has no program file).
std::string executablePath();
