#include "program/frame_pipeline.h"

#include "core/frame_geometry.h"
#include "program/yuv420_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace {

// A screen whose every pixel carries the frame number, so a consumer can tell which frame
// (and whether a whole one) it was given.
std::vector<uint32_t> screenOf(long index)
{
    return std::vector<uint32_t>(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT,
                                 0x00010203u + static_cast<uint32_t>(index));
}

// Frame k of a run: its own screen; the picture is the screen's first rows (the packing of the
// screen as shown never reads it).
OfflineFrame frameOf(const std::vector<uint32_t>& screen, long index)
{
    return OfflineFrame{screen.data(), screen.data(), index, static_cast<float>(index) / 60.0f};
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

FramePipeline::Settings withWorkers(int workers)
{
    FramePipeline::Settings settings;
    settings.workers = workers;
    return settings;
}

// Waits (with a deadline) until the condition holds.
template <typename Condition> bool waitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// No workers is the path of a build without threads: each frame consumed in push itself.
TEST(FramePipeline, EveryFrameReachesAConsumerWithItsOwnPixels)
{
    for (int workers : {0, 1, 3}) {
        SCOPED_TRACE(workers);
        std::mutex lock;
        std::vector<long> seen;
        std::atomic<int> wrongPixels{0};
        FramePipeline pipeline(withWorkers(workers), [&](const uint8_t* rgb, long index, std::string*, std::string*) {
            if (!holdsFrame(rgb, index))
                ++wrongPixels;
            std::lock_guard<std::mutex> hold(lock);
            seen.push_back(index);
            return true;
        });
        std::string error;
        for (long k = 0; k < 40; ++k)
            ASSERT_TRUE(pipeline.push(frameOf(screenOf(k), k), &error)) << error;
        ASSERT_TRUE(pipeline.finish(&error)) << error;
        EXPECT_EQ(wrongPixels.load(), 0);
        EXPECT_EQ(pipeline.framesPushed(), 40);
        ASSERT_EQ(seen.size(), 40u);
        if (workers <= 1) {
            for (long k = 0; k < 40; ++k)
                EXPECT_EQ(seen[static_cast<size_t>(k)], k) << "one worker keeps the order (a pipe needs it)";
        } else {
            EXPECT_EQ(std::set<long>(seen.begin(), seen.end()).size(), 40u);
        }
    }
}

// Workers finish out of order (a late frame's consumer is the slow one here); the outputs are
// still handed on in frame order, each with its own frame's.
TEST(FramePipeline, OutputsAreHandedOnInFrameOrder)
{
    for (int workers : {0, 4}) {
        SCOPED_TRACE(workers);
        std::vector<long> order;
        std::vector<std::string> outputs;
        std::atomic<bool> laterFrameDone{false};
        FramePipeline pipeline(
            withWorkers(workers),
            [&](const uint8_t* rgb, long index, std::string* output, std::string*) {
                if (workers > 0 && index % 4 == 0)  // frame 0 waits for frame 1
                    waitUntil([&] { return laterFrameDone.load() || index >= 36; });
                if (index % 4 == 1)
                    laterFrameDone = true;
                *output = std::to_string(index) + (holdsFrame(rgb, index) ? " whole" : " wrong");
                return true;
            },
            [&](long index, const std::string& output, std::string*) {
                order.push_back(index);
                outputs.push_back(output);
                return true;
            });
        std::string error;
        for (long k = 0; k < 40; ++k)
            ASSERT_TRUE(pipeline.push(frameOf(screenOf(k), k), &error)) << error;
        ASSERT_TRUE(pipeline.finish(&error)) << error;
        ASSERT_EQ(order.size(), 40u);
        for (long k = 0; k < 40; ++k) {
            EXPECT_EQ(order[static_cast<size_t>(k)], k);
            EXPECT_EQ(outputs[static_cast<size_t>(k)], std::to_string(k) + " whole");
        }
    }
}

TEST(FramePipeline, AFailedConsumerStopsTheRenderingWithItsReason)
{
    for (int workers : {0, 2}) {
        SCOPED_TRACE(workers);
        FramePipeline pipeline(withWorkers(workers), [&](const uint8_t*, long index, std::string*, std::string* error) {
            if (index == 5) {
                *error = "disk full at frame 5";
                return false;
            }
            return true;
        });
        std::string error;
        long pushed = 0;
        while (pushed < 1000 && pipeline.push(frameOf(screenOf(pushed), pushed), &error))
            ++pushed;
        EXPECT_LT(pushed, 1000) << "pushing must stop once a frame could not be written";
        EXPECT_EQ(error, "disk full at frame 5");
        std::string finished;
        EXPECT_FALSE(pipeline.finish(&finished));
        EXPECT_EQ(finished, "disk full at frame 5");
    }
}

// Memory running out in a consumer (a path or a line that cannot be allocated) must not end the
// process from a worker thread: the exception comes back on the thread that pushes, where the
// program says its one line.
TEST(FramePipeline, AConsumerThatThrowsHasItsExceptionThrownOnTheRenderingThread)
{
    for (int workers : {0, 1, 3}) {
        SCOPED_TRACE(workers);
        std::atomic<int> consumedAfter{0};
        std::atomic<bool> thrown{false};
        FramePipeline pipeline(withWorkers(workers), [&](const uint8_t*, long index, std::string*, std::string*) {
            if (thrown)
                ++consumedAfter;
            if (index == 3) {
                thrown = true;
                throw std::bad_alloc();
            }
            return true;
        });
        bool caught = false;
        try {
            std::string error;
            for (long k = 0; k < 1000; ++k)
                pipeline.push(frameOf(screenOf(k), k), &error);
            pipeline.finish(&error);
        } catch (const std::bad_alloc&) {
            caught = true;
        }
        EXPECT_TRUE(caught) << "the consumer's bad_alloc must reach push or finish";
        pipeline.stop();
        EXPECT_LE(consumedAfter.load(), 2 * std::max(workers, 1)) << "frames go on being consumed after the throw";
    }
}

// stop() with frames still queued: the frame under way is finished, the queued ones are dropped
// without reaching the consumer, and stop returns.
TEST(FramePipeline, StopDropsTheQueuedFramesAndFinishesTheOneUnderWay)
{
    std::mutex lock;
    std::condition_variable changed;
    bool started = false, released = false;
    std::vector<long> consumed;
    FramePipeline pipeline(withWorkers(1), [&](const uint8_t* rgb, long index, std::string*, std::string*) {
        std::unique_lock<std::mutex> hold(lock);
        started = true;
        changed.notify_all();
        changed.wait(hold, [&] { return released; });
        consumed.push_back(holdsFrame(rgb, index) ? index : -1);
        return true;
    });
    std::string error;
    ASSERT_TRUE(pipeline.push(frameOf(screenOf(0), 0), &error));
    {
        std::unique_lock<std::mutex> hold(lock);
        ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(20), [&] { return started; }));
    }
    // One worker, two slots: frame 0 is under way and frame 1 waits in the queue.
    ASSERT_TRUE(pipeline.push(frameOf(screenOf(1), 1), &error));
    EXPECT_EQ(pipeline.framesWaiting(), 1u);
    std::thread stopper([&] { pipeline.stop(); });
    // Frame 0 is held until the queue is empty, so only stop can have emptied it.
    const bool dropped = waitUntil([&] { return pipeline.framesWaiting() == 0; });
    {
        std::lock_guard<std::mutex> hold(lock);
        released = true;
    }
    changed.notify_all();
    stopper.join();
    EXPECT_TRUE(dropped) << "stop did not drop the queued frame";
    EXPECT_EQ(consumed, std::vector<long>{0}) << "the frame under way is whole, the queued one never consumed";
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
    FramePipeline::Settings settings = withWorkers(1);
    settings.packing = PACK_YUV420P;
    FramePipeline pipeline(settings, [&](const uint8_t* frame, long index, std::string*, std::string*) {
        std::vector<uint8_t> expected(yuv420FrameBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
        packFrameYuv420(screens[static_cast<size_t>(index)].data(), SCREEN_WIDTH, SCREEN_HEIGHT, expected.data());
        if (!std::equal(expected.begin(), expected.end(), frame))
            ++wrongFrames;
        return true;
    });
    EXPECT_EQ(pipeline.frameBytes(), yuv420FrameBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
    std::string error;
    for (long k = 0; k < 6; ++k)
        ASSERT_TRUE(pipeline.push(frameOf(screens[static_cast<size_t>(k)], k), &error)) << error;
    ASSERT_TRUE(pipeline.finish(&error)) << error;
    EXPECT_EQ(wrongFrames.load(), 0);
}

}  // namespace
