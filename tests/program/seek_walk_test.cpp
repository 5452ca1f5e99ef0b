// Seeking back and forth at random through the whole timeline, as a restless viewer would:
// every pass draws a complete frame whatever state the scenes were left in, and the picture it
// draws for a time is the picture --capture draws for that time.
#include "core/frame_geometry.h"
#include "core/input_state.h"
#include "core/offline_clock.h"
#include "image/image.h"
#include "image/image_loader.h"
#include "music/music_spectrum.h"
#include "program/frame_loop.h"
#include "scenes/frame_sets.h"
#include "scenes/scene_bounds.h"
#include "presentation_once.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// The 320 × 200 picture of the pass that drew a screen: the pixels at odd rows and odd columns
// of the picture's 400 rows, which every pass writes whatever its parity.
std::vector<uint32_t> passPicture(const uint32_t* screen)
{
    std::vector<uint32_t> picture(FRAME_PIXEL_COUNT);
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x)
            picture[y * FRAME_WIDTH + x] = screen[(LETTERBOX_ROWS + 2 * y + 1) * SCREEN_WIDTH + 2 * x + 1];
    return picture;
}

// The mean difference per channel over the 8 × 8 blocks of two pictures. Film grain, noise and
// ripples follow the random numbers drawn before, which a seek does not restore: averaged over
// a block they stay small, where another moment or a stale picture does not.
double meanBlockDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    constexpr int BLOCK = 8;
    double total = 0.0;
    int blocks = 0;
    for (int top = 0; top < FRAME_HEIGHT; top += BLOCK)
        for (int left = 0; left < FRAME_WIDTH; left += BLOCK)
            for (int shift = 0; shift <= 16; shift += 8, ++blocks) {
                int sum = 0;
                for (int y = top; y < top + BLOCK; ++y)
                    for (int x = left; x < left + BLOCK; ++x)
                        sum += static_cast<int>((a[y * FRAME_WIDTH + x] >> shift) & 0xFF) -
                               static_cast<int>((b[y * FRAME_WIDTH + x] >> shift) & 0xFF);
                total += std::abs(sum) / double(BLOCK * BLOCK);
            }
    return total / blocks;
}

// The pictures --capture draws for t, t + 1 and t + 2, the first as its first frame from there.
bool capturedPictures(float t, std::vector<std::vector<uint32_t>>& pictures, std::string* reason)
{
    const std::string folder = makeTemporaryFolder("seek_walk_capture");
    char from[32], to[32];
    std::snprintf(from, sizeof from, "%.9g", double(t));
    std::snprintf(to, sizeof to, "%.9g", double(t) + 2.5);
    const ProgramResult run = runPresentation({"--capture", folder, "--fps", "1", "--from", from, "--to", to});
    if (run.exitStatus != 0) {
        *reason = "the capture failed: " + run.errorText;
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        Image frame;
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", i);
        if (!readPngFile((folder + name).c_str(), frame, *reason))
            return false;
        pictures.push_back(passPicture(frame.pixels));
    }
    std::filesystem::remove_all(folder);
    return true;
}

bool inScene(float t, SceneId scene)
{
    return t >= sceneStart(scene) && t < sceneEnd(scene);
}

struct Sample {
    float t;
    std::vector<uint32_t> picture;
};

TEST(SeekWalk, RandomSeeksThroughTheTimelineKeepDrawing)
{
    ASSERT_TRUE(buildPresentationOnce()) << "the generated data is missing from " << SABLEWIND_RUN_DIR;
    std::mt19937 choose(20261215);
    OfflineClock clock;
    std::string music;
    // The twister follows the music's spectrum, as it does in a capture.
    ASSERT_EQ(attachMusicSpectrum(clock, "tolmefixed.ogg", &music), MusicLoad::LOADED) << music;
    InputState input;
    FrameLoop loop;
    float t = 0.0f;
    const int keys[] = {KEY_LEFT, KEY_RIGHT, KEY_DIGIT_1, KEY_F5};
    std::vector<Sample> samples;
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
        // About every 75th pass, one to hold against the capture. The dunes also turn with Left
        // and Right and fog over with F5, which a capture never sees: there only a pass with
        // the heading and the fog as they start counts. The cubes on blue noise keep the extra
        // turn of the last beat window they passed until the next one, whenever that was: a
        // capture starting at the same time has not passed it.
        const bool keysShowInPicture =
            inScene(t, SCENE_DUNES) && (input.turnSteps != 0 || input.fogToggle != InputState().fogToggle);
        if (pass >= 75 * (int(samples.size()) + 1) && !keysShowInPicture && !inScene(t, SCENE_BLUE_CUBES))
            samples.push_back({t, passPicture(screenSet.canvas.pixels)});
    }
    // The letterbox never changes.
    const uint32_t* screen = screenSet.canvas.pixels;
    for (int i = 0; i < SCREEN_WIDTH * LETTERBOX_ROWS; ++i)
        ASSERT_EQ(screen[i], 0u);
    for (int i = SCREEN_WIDTH * (SCREEN_HEIGHT - LETTERBOX_ROWS); i < SCREEN_PIXEL_COUNT; ++i)
        ASSERT_EQ(screen[i], 0u);

    ASSERT_GE(samples.size(), 15u);
    // Each held picture is close to the capture's at its own time, and closer to it than to the
    // capture's one and two seconds later.
    for (const Sample& sample : samples) {
        SCOPED_TRACE("t = " + std::to_string(sample.t));
        std::vector<std::vector<uint32_t>> captured;
        std::string reason;
        ASSERT_TRUE(capturedPictures(sample.t, captured, &reason)) << reason;
        const double same = meanBlockDifference(sample.picture, captured[0]);
        const double later = meanBlockDifference(sample.picture, captured[1]);
        const double later2 = meanBlockDifference(sample.picture, captured[2]);
        std::printf(
            "t = %7.3f s: differs from the capture by %.2f there, %.2f a second later, %.2f two seconds later\n",
            sample.t, same, later, later2);
        EXPECT_LT(same, 10.0);
        EXPECT_LE(same, std::min(later, later2));
    }
}

}  // namespace
