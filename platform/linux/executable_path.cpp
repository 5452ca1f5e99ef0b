#include "platform/shell/executable_path.h"

#include <filesystem>
#include <system_error>

std::string executablePath()
{
    // The kernel's link is the program's real path, whatever symlink started it.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}
