#include "program/frame_pipeline.h"

#include "core/frame_geometry.h"
#include "program/yuv420_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace {

// A screen whose every pixel carries the frame number, so a consumer can tell which frame
// (and whether a whole one) it was given.
std::vector<uint32_t> screenOf(long index)
{
    return std::vector<uint32_t>(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT,
                                 0x00010203u + static_cast<uint32_t>(index));
}

bool holdsFrame(const uint8_t* rgb, long index)
{
    const uint32_t p = 0x00010203u + static_cast<uint32_t>(index);
    const size_t last = (static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT - 1) * 3;
    for (size_t at : {size_t{0}, last}) {
        if (rgb[at] != ((p >> 16) & 0xff) || rgb[at + 1] != ((p >> 8) & 0xff) || rgb[at + 2] != (p & 0xff))
            return false;
    }
    return true;
}

TEST(FramePipeline, EveryFrameReachesAConsumerWithItsOwnPixels)
{
    for (int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        std::mutex lock;
        std::vector<long> seen;
        std::atomic<int> wrongPixels{0};
        FramePipeline pipeline(workers, [&](const uint8_t* rgb, long index, std::string*) {
            if (!holdsFrame(rgb, index))
                ++wrongPixels;
            std::lock_guard<std::mutex> hold(lock);
            seen.push_back(index);
            return true;
        });
        std::string error;
        for (long k = 0; k < 40; ++k)
            ASSERT_TRUE(pipeline.push(screenOf(k).data(), k, &error)) << error;
        ASSERT_TRUE(pipeline.finish(&error)) << error;
        EXPECT_EQ(wrongPixels.load(), 0);
        ASSERT_EQ(seen.size(), 40u);
        if (workers == 1) {
            for (long k = 0; k < 40; ++k)
                EXPECT_EQ(seen[static_cast<size_t>(k)], k) << "one worker keeps the order (a pipe needs it)";
        } else {
            EXPECT_EQ(std::set<long>(seen.begin(), seen.end()).size(), 40u);
        }
    }
}

TEST(FramePipeline, AFailedConsumerStopsTheRenderingWithItsReason)
{
    FramePipeline pipeline(2, [&](const uint8_t*, long index, std::string* error) {
        if (index == 5) {
            *error = "disk full at frame 5";
            return false;
        }
        return true;
    });
    std::string error;
    long pushed = 0;
    while (pushed < 1000 && pipeline.push(screenOf(pushed).data(), pushed, &error))
        ++pushed;
    EXPECT_LT(pushed, 1000) << "pushing must stop once a frame could not be written";
    EXPECT_EQ(error, "disk full at frame 5");
    std::string finished;
    EXPECT_FALSE(pipeline.finish(&finished));
    EXPECT_EQ(finished, "disk full at frame 5");
}

// The encoder's packing: the consumer gets the whole converted frame, of the frame's own
// pixels, not the RGB packing of the same size or of another frame.
TEST(FramePipeline, Yuv420PackingHandsOverTheConvertedFrame)
{
    std::vector<std::vector<uint32_t>> screens;
    for (long k = 0; k < 6; ++k) {
        screens.push_back(screenOf(k));
        screens.back()[static_cast<size_t>(k) * 1000] = 0x00ff8000;  // frames differ in colour too
    }
    std::atomic<int> wrongFrames{0};
    FramePipeline pipeline(
        1,
        [&](const uint8_t* frame, long index, std::string*) {
            std::vector<uint8_t> expected(yuv420FrameBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
            packFrameYuv420(screens[static_cast<size_t>(index)].data(), SCREEN_WIDTH, SCREEN_HEIGHT, expected.data());
            if (!std::equal(expected.begin(), expected.end(), frame))
                ++wrongFrames;
            return true;
        },
        PACK_YUV420P);
    EXPECT_EQ(FramePipeline::framePackedBytes(PACK_YUV420P), yuv420FrameBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
    std::string error;
    for (long k = 0; k < 6; ++k)
        ASSERT_TRUE(pipeline.push(screens[static_cast<size_t>(k)].data(), k, &error)) << error;
    ASSERT_TRUE(pipeline.finish(&error)) << error;
    EXPECT_EQ(wrongFrames.load(), 0);
}

}  // namespace
