// Hands rendered screen frames, packed by a FramePacker (program/frame_packer.h), from the
// rendering thread to worker threads that write them, so rendering the next frame overlaps
// writing the last ones.
//
// The frames live in a ring of slots allocated once; push waits while every slot is taken, so
// a slow writer holds the renderer back instead of filling memory. With one worker the frames
// are consumed in the order pushed (a pipe to ffmpeg); with several, each frame is written on
// its own (numbered files). Once a consumer has failed, push and finish report its error.
#pragma once
#include "program/frame_packer.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FramePipeline {
public:
    // frame: frameBytes() bytes. False (with *error) to stop everything.
    using Consumer = std::function<bool(const uint8_t* frame, long index, std::string* error)>;

    // The layout defaults to the screen as shown.
    FramePipeline(int workers, Consumer consume, FramePacking packing = PACK_RGB24,
                  const FrameLayout& layout = layoutForSize(ExportSize{}));
    ~FramePipeline();  // as stop()
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    size_t frameBytes() const { return packer_.frameBytes(); }

    // Packs the 640 × 480 screen into a free slot (waiting for one) and queues it. False with
    // the first consumer's error once one has failed.
    bool push(const uint32_t* screen, long index, std::string* error);
    // Waits until every queued frame is consumed and the workers have ended.
    bool finish(std::string* error);
    // Drops the frames no worker has started, waits for the ones under way, ends the workers.
    void stop();

    // Workers for writing files: one per core, the renderer shares them.
    static int workersForFiles();
    // Bytes of a frame of the screen as shown.
    static size_t framePackedBytes(FramePacking packing);

private:
    struct Job {
        int slot;
        long index;
    };
    void work();
    void endWorkers(bool dropQueued);

    Consumer consume_;
    FramePacker packer_;  // used on the rendering thread only, in push
    // Left uninitialised: every slot is packed whole before it is read, and its pages are
    // only touched when a frame first needs it (a short capture uses one or two).
    std::vector<std::unique_ptr<uint8_t[]>> slots_;
    std::vector<int> freeSlots_;
    std::vector<Job> queue_;  // a ring of slots_.size() jobs
    size_t queueHead_ = 0;
    size_t queued_ = 0;
    bool closing_ = false;
    bool failed_ = false;
    std::string error_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};
