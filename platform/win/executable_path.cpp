#include "platform/shell/executable_path.h"

#include <windows.h>

std::string executablePath()
{
    char path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameA(nullptr, path, DWORD(sizeof path));
    if (length == 0 || length >= sizeof path)
        return {};  // too long to hold: no path rather than a cut one
    return std::string(path, length);
}
