// Millisecond clock for the frame-rate figure in the window title.
#pragma once

struct FrameClock {
    int startTicks = 0;
    int nowTicks = 0;

    void start();   // both fields 0, then startTicks = now
    void sample();  // nowTicks = now
};

extern FrameClock frameClock;

// Milliseconds on a monotonic clock (the unit of FrameClock's ticks).
int clockMilliseconds();

// Frames per second after FrameClock::sample: framesShown × 1000 ÷ elapsed ticks, computed in
// floating point and truncated; 0 while no time has elapsed.
int framesPerSecond(int framesShown, const FrameClock& clock);
