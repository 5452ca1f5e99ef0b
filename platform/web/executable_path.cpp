#include "platform/shell/executable_path.h"

// The page's virtual file system holds the data in the working directory.
std::string executablePath()
{
    return {};
}
