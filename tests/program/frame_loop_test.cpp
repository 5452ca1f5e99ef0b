/*
 * Checks the steps around the drawing of a frame: reading the demo time, choosing the timeline
 * block for it, and enlarging the 320 × 200 picture onto the screen. The enlargement tests use
 * pictures whose values show where a pixel came from or which pass left it. In the seeking tests
 * key presses only record a request in the input state; readDemoTime then applies it, moves the
 * clock and clears it, so presses must come before the read.
 */
#include "core/frame_geometry.h"
#include "core/input_state.h"
#include "core/offline_clock.h"
#include "program/frame_loop.h"
#include "scaling/frame_enlargement.h"
#include "scenes/frame_sets.h"
#include "scenes/timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 320 × 200 frame whose every pixel names its own position.
std::vector<uint32_t> numberedFrame()
{
    // With x below 320, y * 1000 + x differs for each pixel: row 2, column 5 adds 2005. The base
    // keeps the values above zero, so none looks like black.
    std::vector<uint32_t> frame(FRAME_PIXEL_COUNT);
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x)
            frame[y * FRAME_WIDTH + x] = 0x00100000u + uint32_t(y) * 1000u + uint32_t(x);
    return frame;
}

// The top byte is set here and zero in the numbered pixels, so a skipped pixel cannot pass for a
// written one.
const uint32_t kUnset = 0xDEADBEEF;

TEST(Enlargement, EachPassLeavesOneQuarterAtItsSetUpValue)
{
    // Parity 1 skips the even columns of odd rows, parity 0 the odd columns of even rows.
    struct Case {
        int parity, skippedRowParity, skippedColumnParity;
    };
    for (Case c : {Case{1, 1, 0}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "parity " << c.parity);
        std::vector<uint32_t> frame = numberedFrame();
        std::vector<uint32_t> screen(SCREEN_PIXEL_COUNT, kUnset);
        enlargeFrame(frame.data(), screen.data(), c.parity);
        for (int r = 0; r < 2 * FRAME_HEIGHT; ++r)
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                uint32_t got = screen[(LETTERBOX_ROWS + r) * SCREEN_WIDTH + x];
                // Under parity 1, row 1 column 0 keeps its old value while row 1 column 1 takes
                // frame pixel (0, 0). Rows count from below the upper letterbox.
                if (r % 2 == c.skippedRowParity && x % 2 == c.skippedColumnParity)
                    ASSERT_EQ(got, kUnset) << "row " << r << " column " << x;
                else
                    ASSERT_EQ(got, frame[(r / 2) * FRAME_WIDTH + x / 2]) << "row " << r << " column " << x;
            }
    }
}

TEST(Enlargement, TwoPassesRefreshEveryPixelAndKeepTheLetterboxBlack)
{
    std::vector<uint32_t> frame = numberedFrame();
    std::vector<uint32_t> screen(SCREEN_PIXEL_COUNT, 0);
    // The old picture goes through both passes first, so a pixel that the next two passes miss
    // shows this colour. One pass skips only in odd rows and the other only in even rows, so
    // together they cover the picture.
    std::vector<uint32_t> stale(FRAME_PIXEL_COUNT, 0x00FF00FF);
    enlargeFrame(stale.data(), screen.data(), 1);
    enlargeFrame(stale.data(), screen.data(), 0);
    enlargeFrame(frame.data(), screen.data(), 1);
    enlargeFrame(frame.data(), screen.data(), 0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            uint32_t got = screen[y * SCREEN_WIDTH + x];
            if (y < LETTERBOX_ROWS || y >= SCREEN_HEIGHT - LETTERBOX_ROWS)
                ASSERT_EQ(got, 0u) << "letterbox row " << y;
            else
                ASSERT_EQ(got, frame[((y - LETTERBOX_ROWS) / 2) * FRAME_WIDTH + x / 2]);
        }
}

TEST(Timeline, BlockBoundsAreComparedAsDoubles)
{
    // With float bounds 82.1f would equal its bound and choose the cubes. 32.5 and 147.5 are exact
    // in both types, and a time on such a bound belongs to the block that starts there.
    struct Case {
        float t;
        TimelineBlock block;
    } cases[] = {
        {-3.0f, BLOCK_OPENING},
        {0.0f, BLOCK_OPENING},
        {32.499998f, BLOCK_OPENING},
        {32.5f, BLOCK_DUNES},
        // The float nearest 82.1 lies below the double 82.1: still the dunes.
        {82.1f, BLOCK_DUNES},
        {82.100006f, BLOCK_CUBES},
        {114.8f, BLOCK_TWISTER},  // float(114.8) = 114.8000030…, above the bound
        {147.49998f, BLOCK_TWISTER},
        {147.5f, BLOCK_FINAL},
        {1000.0f, BLOCK_FINAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseTimelineBlock(c.t), c.block) << "t = " << c.t;
}

TEST(Seeking, PendingSeekStartsFromThePreviousFramesTime)
{
    // The clock stands at 50 and the previous frame at 10, so the result tells which one a seek
    // starts from: 10 + 6 = 16, not 56.
    OfflineClock clock;
    InputState input;
    clock.setSeconds(50.0f);

    // No seek: the clock's position.
    EXPECT_FLOAT_EQ(readDemoTime(clock, input, 10.0f), 50.0f);

    // Right pressed twice before the frame: one seek of +6 from the previous frame's time,
    // while the heading counts both presses.
    applyKeyPress(input, KEY_RIGHT);
    // The second press replaces the pending offset; adding them up would give 22.
    applyKeyPress(input, KEY_RIGHT);
    EXPECT_EQ(input.turnSteps, 2);
    float t = readDemoTime(clock, input, 10.0f);
    EXPECT_NEAR(t, 16.0f, 1.0f / 44100);
    EXPECT_EQ(input.seekPending, 0);
    EXPECT_NEAR(clock.seconds(), 16.0f, 1.0f / 44100);

    // Left then '1': the last key's offset wins.
    applyKeyPress(input, KEY_LEFT);
    // 16 + 30 = 46, with nothing left of the offset from Left.
    applyKeyPress(input, KEY_DIGIT_1);
    EXPECT_NEAR(readDemoTime(clock, input, 16.0f), 46.0f, 1.0f / 44100);
}

TEST(Seeking, KeyTable)
{
    InputState input;
    input.turnSteps = 127;
    applyKeyPress(input, KEY_RIGHT);
    EXPECT_EQ(input.turnSteps, -128);  // wraps within 8 bits
    // The result is true for Escape alone among the keys tried here; F5 flips its toggle and still
    // gives false.
    EXPECT_FALSE(applyKeyPress(input, KEY_F5));
    EXPECT_EQ(input.fogToggle, 1);
    applyKeyPress(input, KEY_F5);
    EXPECT_EQ(input.fogToggle, -1);
    InputState untouched;
    for (int key : {38, 40, 112, 113, 117, 118})  // Up, Down, F1, F2, F6, F7
        EXPECT_FALSE(applyKeyPress(untouched, key));
    EXPECT_EQ(untouched.seekPending, 0);
    EXPECT_EQ(untouched.turnSteps, 0);
    EXPECT_TRUE(applyKeyPress(untouched, KEY_ESCAPE));
}

}  // namespace
