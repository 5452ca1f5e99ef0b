#include "core/frame_clock.h"

#include <chrono>
#include <cstdint>

FrameClock frameClock;

int clockMilliseconds()
{
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - origin).count());
}

void FrameClock::start()
{
    startTicks = 0;
    nowTicks = 0;
    startTicks = clockMilliseconds();
}

void FrameClock::sample()
{
    nowTicks = clockMilliseconds();
}

int framesPerSecond(int framesShown, const FrameClock& clock)
{
    int elapsed = clock.nowTicks - clock.startTicks;
    if (elapsed <= 0)
        return 0;
    // The product is a 32-bit integer; after about 2.1 million frames it wraps rather than
    // overflowing into undefined behaviour.
    const int32_t frames = static_cast<int32_t>(static_cast<uint32_t>(framesShown) * 1000u);
    return static_cast<int>(static_cast<double>(frames) / elapsed);
}
