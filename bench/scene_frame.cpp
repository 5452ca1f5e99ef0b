/*
 * Draws one frame at a set time, then converts its screen rows, each overwriting the last in
 * displayRow.
 */
#include "bench/scene_frame.h"

#include "program/frame_loop.h"
#include "scenes/frame_sets.h"

void drawSceneFrame(const BenchScene& scene, long frame, SceneFrameState& state)
{
    // Frame 630 from 20.0 gives 20.5.
    const float t = scene.from + static_cast<float>(frame % 600) / 60.0f;
    state.clock.setSeconds(t);
    drawFrame(t, state.clock, frameLoop);
    const uint32_t* screen = screenSet.canvas.pixels;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        state.convert(screen + y * SCREEN_WIDTH, state.displayRow.data(), SCREEN_WIDTH);
}
