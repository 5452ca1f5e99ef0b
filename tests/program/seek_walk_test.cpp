// Seeking back and forth at random through the whole timeline, as a restless viewer would:
// every pass draws a complete frame whatever state the scenes were left in.
#include "core/frame_geometry.h"
#include "core/input_state.h"
#include "core/offline_clock.h"
#include "program/frame_loop.h"
#include "scenes/frame_sets.h"
#include "presentation_once.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(SeekWalk, RandomSeeksThroughTheTimelineKeepDrawing)
{
    ASSERT_TRUE(buildPresentationOnce()) << "the generated data is missing from " << SABLEWIND_RUN_DIR;
    std::mt19937 choose(20261215);
    OfflineClock clock;
    InputState input;
    FrameLoop loop;
    float t = 0.0f;
    const int keys[] = {KEY_LEFT, KEY_RIGHT, KEY_DIGIT_1, KEY_F5};
    for (int pass = 0; pass < 1500; ++pass) {
        // Mostly forward, with bursts of seeks in both directions.
        const int roll = static_cast<int>(choose() % 100);
        if (roll < 20)
            applyKeyPress(input, keys[choose() % 4]);
        if (roll < 3)
            for (int extra = 0; extra < 5; ++extra)
                applyKeyPress(input, KEY_DIGIT_1);
        clock.setSeconds(clock.seconds() + 1.0f / 30.0f);
        t = readDemoTime(clock, input, t);
        if (t > 300.0f)
            clock.seekTo(0.0f);
        drawFrame(t, clock, loop);
        ASSERT_GE(t, 0.0f);
    }
    // The letterbox never changes.
    const uint32_t* screen = screenSet.canvas.pixels;
    for (int i = 0; i < SCREEN_WIDTH * LETTERBOX_ROWS; ++i)
        ASSERT_EQ(screen[i], 0u);
    for (int i = SCREEN_WIDTH * (SCREEN_HEIGHT - LETTERBOX_ROWS); i < SCREEN_PIXEL_COUNT; ++i)
        ASSERT_EQ(screen[i], 0u);
}

}  // namespace
