// The one path of an offline frame from the renderer to what consumes it: the frame is packed
// (program/frame_packer.h) on the rendering thread into a free slot, handed to worker threads
// that consume it (encode a PNG file, hash it, write it down ffmpeg's pipe), and what each frame
// leaves (a digest line) is handed on in frame order, so rendering the next frame overlaps
// consuming the last ones.
//
// The frames live in a ring of slots allocated once; push waits while every slot is taken, so
// a slow consumer holds the renderer back instead of filling memory. With one worker the frames
// are consumed in the order pushed (a pipe to ffmpeg); with several, each on its own (numbered
// files, digests). A build without threads (a page built without them) consumes each frame in
// push itself. Once a consumer has failed, push and finish report its error; a consumer that
// throws (memory running out) has its exception thrown again from push or finish, on the
// rendering thread, where the program's one line for it is said.
#pragma once
#include "program/frame_packer.h"
#include "program/offline_render.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FramePipeline {
public:
    // A packed frame (frameBytes() bytes) into what it leaves in *output (nothing for a file).
    // False with *error to stop everything. Runs on a worker thread.
    using Consumer = std::function<bool(const uint8_t* frame, long index, std::string* output, std::string* error)>;
    // Takes each frame's output in frame order, one call at a time. False with *error to stop.
    using InOrder = std::function<bool(long index, const std::string& output, std::string* error)>;

    struct Settings {
        int workers = 1;  // one keeps the order of the frames; a build without threads uses none
        FramePacking packing = PACK_RGB24;
        FrameLayout layout = layoutForSize(ExportSize{});  // by default the screen as shown
    };

    FramePipeline(const Settings& settings, Consumer consume, InOrder inOrder = nullptr);
    ~FramePipeline();  // as stop()
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    size_t frameBytes() const { return packer_.frameBytes(); }

    // Packs the frame into a free slot (waiting for one) and queues it. False with the first
    // consumer's error once one has failed.
    bool push(const OfflineFrame& frame, std::string* error);
    // Waits until every queued frame is consumed and the workers have ended.
    bool finish(std::string* error);
    // Drops the frames no worker has started, waits for the ones under way, ends the workers.
    void stop();
    // Frames packed and queued that no worker has started yet.
    size_t framesWaiting();
    // Frames pushed so far.
    long framesPushed() const { return pushed_; }

    // Workers for writing files or hashing: one per core, the renderer shares them.
    static int workersForFiles();

private:
    struct Job {
        int slot;
        long index;
    };
    void work();
    bool consumeFrame(int slot, long index, std::string* error, std::exception_ptr* thrown);
    bool handOnInOrder(long index, std::string output, std::string* error);
    void endWorkers(bool dropQueued);
    bool reportFailure(std::string* error);

    Consumer consume_;
    InOrder inOrder_;
    FramePacker packer_;  // used on the rendering thread only, in push
    // Left uninitialised: every slot is packed whole before it is read, and its pages are
    // only touched when a frame first needs it (a short capture uses one or two).
    std::vector<std::unique_ptr<uint8_t[]>> slots_;
    std::vector<int> freeSlots_;
    std::vector<Job> queue_;  // a ring of slots_.size() jobs
    size_t queueHead_ = 0;
    size_t queued_ = 0;
    long pushed_ = 0;      // counted on the rendering thread, in push
    bool inline_ = false;  // no workers: each frame is consumed in push
    // The order outputs are handed on in, kept apart from the queue's lock so that the renderer
    // and the other workers go on while one output is handed on.
    std::mutex orderLock_;
    std::map<long, std::string> outputsAhead_;  // consumed before an earlier frame
    long nextInOrder_ = 0;
    bool closing_ = false;
    bool failed_ = false;
    std::string error_;
    std::exception_ptr thrown_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};

// Renders every frame of the range into the pipeline (core/stop_signals.h: a stop signal ends
// the rendering, with "interrupted"), then waits for the last one to be consumed. False with
// *error; the pipeline is then neither finished nor stopped, which the caller decides.
bool renderThrough(FramePipeline& pipeline, const OfflineRange& range, OfflineClock& clock, const char* verb,
                   std::string* error);
