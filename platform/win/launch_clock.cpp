/*
 * Asks Windows for the process's own times and turns them into seconds: wall time since the
 * process was created, and processor time used so far. Both functions return -1.0 when the times
 * cannot be read.
 */
#include "platform/shell/launch_clock.h"

#include <windows.h>

double secondsSinceLaunch()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1.0;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 1e7;  // 100 ns units
}

double processorSecondsUsed()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1.0;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // Kernel and user time cover the process's threads together, so this can outrun the wall
    // clock.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}
