#include "platform/shell/launch_clock.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// Field 22 of /proc/self/stat is the start in clock ticks after boot, on the clock that
// CLOCK_BOOTTIME reads. A tick is 10 ms on common kernels, so the figure errs long by at most
// that much.
double secondsSinceLaunch()
{
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1.0;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    // The command name in parentheses may hold spaces: fields are counted after its end.
    const char* field = read ? std::strrchr(line, ')') : nullptr;
    if (!field)
        return -1.0;
    unsigned long long startTicks = 0;
    // After ')' come fields 3 to 21, then the start time.
    if (std::sscanf(field + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &startTicks) != 1)
        return -1.0;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
           static_cast<double>(startTicks) / ticksPerSecond;
}

double processorSecondsUsed()
{
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
        return -1.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}
