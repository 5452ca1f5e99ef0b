// Paces the live loop to one presented frame per display refresh.
//
// A display that waits for the retrace by itself (a vsync renderer, a page flip) paces the loop
// already. One that does not (a window surface, a virtual X server) would let the loop draw
// thousands of frames a second for nobody, so the pacer works out how long to sleep before the
// next frame so that presents come one refresh apart. A display that claims a retrace wait but
// presents far more often than it refreshes is treated as one without.
#pragma once

constexpr int DEFAULT_REFRESH_RATE = 60;  // when the display mode does not say

struct FramePacer {
    double due = 0.0;         // steady seconds at which the next frame may start; 0: none yet
    double checkStart = 0.0;  // start of the current second of the retrace check
    int checkPresents = 0;    // presents counted in it
    bool retraceDoubted = false;

    // After the display changed (Alt+Enter): forget the schedule and trust the new display.
    void restart();
    // Seconds to sleep after a present at steady time now, for a display that refreshes
    // refreshRate times a second (0 when unknown) and does or does not wait for the retrace.
    // Lateness of a few refreshes is made up; a frame later than that is not made up for by a
    // burst of early ones.
    double delayAfterPresent(double now, int refreshRate, bool retraceWait);
};
