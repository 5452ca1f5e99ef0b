// The launch clock on Linux: time since the kernel started this process and processor time
// used, as the start-up report prints them.
#include "platform/shell/launch_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(LaunchClock, CountsFromTheProcessStartAndFollowsTheWallClock)
{
    const double first = secondsSinceLaunch();
    ASSERT_GE(first, 0.0) << "/proc/self/stat gives the start";
    EXPECT_LT(first, 600.0) << "this test program did not run for ten minutes before";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double later = secondsSinceLaunch();
    // Kernel ticks of 10 ms at most on the start, none on the current time.
    EXPECT_GE(later - first, 0.19);
    EXPECT_LT(later - first, 5.0);
}

TEST(LaunchClock, ProcessorTimeGrowsWithWorkNotWithSleep)
{
    const double start = processorSecondsUsed();
    ASSERT_GE(start, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double afterSleep = processorSecondsUsed();
    EXPECT_LT(afterSleep - start, 0.1) << "sleeping costs no processor time";

    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    volatile unsigned spin = 0;
    while (std::chrono::steady_clock::now() < until)
        spin = spin + 1;
    // Busy for 200 ms of wall time; a loaded machine may give the process less of it.
    EXPECT_GT(processorSecondsUsed() - afterSleep, 0.02);
}

}  // namespace
