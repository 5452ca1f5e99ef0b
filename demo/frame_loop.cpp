/*
 * Turns the music's position into the demo time and draws one frame from it. drawFrame runs the
 * timeline first, then doubles outputSet's canvas onto the screen canvas. Each pass writes three
 * quarters of the picture's pixels, and passParity alternates so that two passes in a row refresh
 * them all; the screen canvas must therefore keep its contents between passes.
 */
#include "demo/frame_loop.h"

#include "core/frame_clock.h"
#include "demo/frame_sets.h"
#include "demo/timeline.h"

#include <cstdio>

FrameLoop frameLoop;

float readDemoTime(MusicClock& music, InputState& input, float previousDemoTime)
{
    uint32_t bytes = music.positionBytes();
    if (input.seekPending == 1) {
        // Seeks are relative to the previous pass: at 100 s, seekSeconds of -5 aims at 95 s. The
        // time returned comes from the position seekTo reports, not from this target.
        float target = previousDemoTime + static_cast<float>(input.seekSeconds);
        bytes = music.seekTo(target);
        input.seekPending = 0;
    }
    return music.bytesToSeconds(bytes);
}

void drawFrame(float t, MusicClock& music, FrameLoop& loop)
{
    runTimeline(t, music);

    frameClock.sample();
    loop.framesShown += 1;
    std::snprintf(loop.title, sizeof loop.title, "fps: %d", framesPerSecond(loop.framesShown, frameClock));

    loop.passParity = (loop.passParity + 1) & 1;
    enlargeFrame(outputSet.canvas.pixels, screenSet.canvas.pixels, loop.passParity);
}

void enlargeFrame(const uint32_t* source, uint32_t* screen, int passParity)
{
    uint32_t* rows = screen + LETTERBOX_ROWS * SCREEN_WIDTH;
    if (passParity == 1) {
        // Even rows in full: column x reads source column x / 2.
        for (int r = 0; r < 400; r += 2) {
            const uint32_t* from = source + (r >> 1) * FRAME_WIDTH;
            uint32_t* to = rows + r * SCREEN_WIDTH;
            for (int x = 0; x < SCREEN_WIDTH; x += 2) {
                to[x] = from[x >> 1];
                to[x + 1] = from[x >> 1];
            }
        }
    } else {
        // Even columns of every row.
        for (int r = 0; r < 400; ++r) {
            const uint32_t* from = source + (r >> 1) * FRAME_WIDTH;
            uint32_t* to = rows + r * SCREEN_WIDTH;
            // Odd columns of even rows keep the previous pass's pixels.
            for (int x = 0; x < SCREEN_WIDTH; x += 2)
                to[x] = from[x >> 1];
        }
    }
    // Always: the odd columns of the odd rows.
    for (int r = 1; r < 400; r += 2) {
        const uint32_t* from = source + (r >> 1) * FRAME_WIDTH;
        uint32_t* to = rows + r * SCREEN_WIDTH;
        for (int x = 1; x < SCREEN_WIDTH; x += 2)
            to[x] = from[x >> 1];
    }
}
