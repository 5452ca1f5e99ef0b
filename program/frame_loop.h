// The frame loop: one pass per frame reads the demo time, runs the timeline block that owns
// it, doubles the 320 × 200 result into the letterboxed 640 × 480 screen and presents it.
//
// The live loop (program/main.cpp) and the offline capture (program/capture.cpp) share drawFrame;
// they differ only in where the time comes from and where the screen goes.
#pragma once
#include "core/input_state.h"
#include "core/music_clock.h"

#include <cstdint>

struct FrameLoop {
    int passParity = 0;   // 1 on the first pass, then 0, 1, 0 ...
    int framesShown = 0;  // passes so far, for the title's frame rate
    char title[32] = {};  // "fps: N", rewritten every pass
};

extern FrameLoop frameLoop;

// Steps 1–3 of a pass: the music position, or — when a seek key was pressed since the last
// pass — the position sought to from the previous pass's time plus the key's offset.
float readDemoTime(MusicClock& music, InputState& input, float previousDemoTime);

// Steps 4–8 for demo time t: the timeline, the frame-rate title, the pass parity and the
// enlargement into screenSet's canvas.
void drawFrame(float t, MusicClock& music, FrameLoop& loop);
