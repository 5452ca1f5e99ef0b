/*
 * Finds the demo time of a pass and draws the frame for it.
 */
#include "program/frame_loop.h"

#include "core/frame_clock.h"
#include "scaling/frame_enlargement.h"
#include "scenes/frame_sets.h"
#include "scenes/timeline.h"

#include <cstdio>

FrameLoop frameLoop;

float readDemoTime(MusicClock& music, InputState& input, float previousDemoTime)
{
    uint32_t bytes = music.positionBytes();
    if (input.seekPending == 1) {
        // Counted from the last pass: at 30 s, an offset of -5 asks for 25 s. The result still
        // comes from the bytes seekTo returns.
        float target = previousDemoTime + static_cast<float>(input.seekSeconds);
        bytes = music.seekTo(target);
        input.seekPending = 0;
    }
    return music.bytesToSeconds(bytes);
}

void drawFrame(float t, MusicClock& music, FrameLoop& loop)
{
    // Has to run before enlargeFrame, which reads outputSet's canvas.
    runTimeline(t, music);

    frameClock.sample();
    loop.framesShown += 1;
    std::snprintf(loop.title, sizeof loop.title, "fps: %d", framesPerSecond(loop.framesShown, frameClock));

    loop.passParity = (loop.passParity + 1) & 1;
    enlargeFrame(outputSet.canvas.pixels, screenSet.canvas.pixels, loop.passParity);
}
