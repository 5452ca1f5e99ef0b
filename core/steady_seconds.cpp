/*
 * Converts the monotonic clock's time since its epoch to fractional seconds.
 */
#include "core/steady_seconds.h"

#include <chrono>

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
