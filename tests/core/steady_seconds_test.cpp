// steadySeconds reads the steady clock in seconds: a reading falls between the steady clock's
// own readings taken just before and after it, and readings never go back.
#include "core/steady_seconds.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

double steadyClockSeconds()
{
    const auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceOrigin).count() * 1e-9;
}

TEST(SteadySeconds, ReadsTheSteadyClockInSeconds)
{
    for (int i = 0; i < 1000; ++i) {
        const double before = steadyClockSeconds();
        const double reading = steadySeconds();
        const double after = steadyClockSeconds();
        // A microsecond of slack for the rounding of two conversions to seconds.
        ASSERT_GE(reading, before - 1e-6);
        ASSERT_LE(reading, after + 1e-6);
    }
}

TEST(SteadySeconds, NeverGoesBack)
{
    double last = steadySeconds();
    for (int i = 0; i < 100000; ++i) {
        const double now = steadySeconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
