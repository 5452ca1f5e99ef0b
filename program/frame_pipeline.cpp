/*
 * Passes rendered frames to a consumer running on worker threads. push takes a free slot, packs
 * into it and queues a job; work takes the job, consumes the frame and returns the slot, so slots
 * circulate between freeSlots_ and queue_. With workers running, lock_ guards both lists and the
 * failure state, and changed_ wakes either side. After the first failure the workers drain the
 * queue without consuming, and the error reaches the caller through push or finish.
 */
#include "program/frame_pipeline.h"

#include "core/stop_signals.h"
#include "core/threads_available.h"

#include <algorithm>

int FramePipeline::workersForFiles()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

FramePipeline::FramePipeline(const Settings& settings, Consumer consume, InOrder inOrder)
    : consume_(std::move(consume)), inOrder_(std::move(inOrder)), packer_(settings.packing, settings.layout)
{
    const int workers = THREADS_AVAILABLE ? std::max(0, settings.workers) : 0;
    inline_ = workers == 0;
    // Two frames a worker: one being consumed, one packed and waiting, while the next renders.
    const int slotCount = inline_ ? 1 : 2 * workers;
    for (int i = 0; i < slotCount; ++i)
        slots_.emplace_back(new uint8_t[packer_.frameBytes()]);
    // Filled backwards so that slot 0 is at the back and taken first; a slot just returned is
    // reused before untouched ones.
    for (int i = slotCount - 1; i >= 0; --i)
        freeSlots_.push_back(i);
    // As long as the slots, because each queued job holds one: the ring cannot overflow, and push
    // needs no check for it.
    queue_.resize(static_cast<size_t>(slotCount));
    try {
        for (int i = 0; i < workers; ++i)
            workers_.emplace_back(&FramePipeline::work, this);
    } catch (...) {
        // No memory for another thread: the ones started end before the error goes on.
        endWorkers(true);
        throw;
    }
}

FramePipeline::~FramePipeline()
{
    stop();
}

bool FramePipeline::reportFailure(std::string* error)
{
    // Set once, before failed_, and never changed after: read without the lock.
    if (thrown_)
        std::rethrow_exception(thrown_);
    if (error)
        *error = error_;
    return false;
}

bool FramePipeline::push(const OfflineFrame& frame, std::string* error)
{
    if (inline_) {
        if (failed_)
            return reportFailure(error);
        packer_.pack(frame.picture, frame.screen, slots_[0].get());
        ++pushed_;
        failed_ = !consumeFrame(0, frame.index, &error_, &thrown_);
        return !failed_ || reportFailure(error);
    }
    int slot;
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return failed_ || !freeSlots_.empty(); });
        if (failed_) {
            hold.unlock();
            return reportFailure(error);
        }
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Packed outside the lock: the slot is in neither list now, so no worker can touch it.
    packer_.pack(frame.picture, frame.screen, slots_[static_cast<size_t>(slot)].get());
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The tail wraps round: with 4 places, head 3 and 2 queued, the job goes to place 1.
        queue_[(queueHead_ + queued_) % queue_.size()] = Job{slot, frame.index};
        ++queued_;
    }
    ++pushed_;
    changed_.notify_all();
    return true;
}

bool FramePipeline::consumeFrame(int slot, long index, std::string* error, std::exception_ptr* thrown)
{
    // Nothing a consumer throws leaves a worker (that would end the process): it stops the
    // pipeline and is thrown again on the rendering thread.
    try {
        std::string output;
        return consume_(slots_[static_cast<size_t>(slot)].get(), index, &output, error) &&
               handOnInOrder(index, std::move(output), error);
    } catch (...) {
        *thrown = std::current_exception();
        return false;
    }
}

bool FramePipeline::handOnInOrder(long index, std::string output, std::string* error)
{
    if (!inOrder_)
        return true;
    std::lock_guard<std::mutex> hold(orderLock_);
    // If frames 1 and 2 are done before 0, they wait here, and frame 0's call then hands on all
    // three. Indexes have to run from 0 without gaps, or the outputs after a gap stay here.
    outputsAhead_.emplace(index, std::move(output));
    while (!outputsAhead_.empty() && outputsAhead_.begin()->first == nextInOrder_) {
        if (!inOrder_(nextInOrder_, outputsAhead_.begin()->second, error))
            return false;
        outputsAhead_.erase(outputsAhead_.begin());
        ++nextInOrder_;
    }
    return true;
}

void FramePipeline::work()
{
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [&] { return closing_ || queued_ > 0; });
        // Closing alone does not end a worker: it goes on while jobs are queued, which lets finish
        // consume the last frames.
        if (queued_ == 0)
            return;  // closing, nothing left
        const Job job = queue_[queueHead_];
        queueHead_ = (queueHead_ + 1) % queue_.size();
        --queued_;
        bool consumed = true;
        std::string why;
        std::exception_ptr thrown;
        if (!failed_) {
            hold.unlock();
            consumed = consumeFrame(job.slot, job.index, &why, &thrown);
            hold.lock();
        }
        freeSlots_.push_back(job.slot);  // never grows past the slots it was made with
        // The first failure is kept; a later one from another worker is dropped.
        if (!consumed && !failed_) {
            error_ = std::move(why);
            thrown_ = thrown;
            failed_ = true;
        }
        changed_.notify_all();
    }
}

void FramePipeline::endWorkers(bool dropQueued)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        closing_ = true;
        if (dropQueued) {
            while (queued_ > 0) {
                freeSlots_.push_back(queue_[queueHead_].slot);
                queueHead_ = (queueHead_ + 1) % queue_.size();
                --queued_;
            }
        }
    }
    changed_.notify_all();
    // Joined after the lock is released, since a worker needs it to see closing_.
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

size_t FramePipeline::framesWaiting()
{
    std::lock_guard<std::mutex> hold(lock_);
    return queued_;
}

bool FramePipeline::finish(std::string* error)
{
    endWorkers(false);
    // No worker runs any more, so failed_ is read without the lock.
    return !failed_ || reportFailure(error);
}

void FramePipeline::stop()
{
    endWorkers(true);
}

bool renderThrough(FramePipeline& pipeline, const OfflineRange& range, OfflineClock& clock, const char* verb,
                   std::string* error)
{
    auto push = [&](const OfflineFrame& frame, std::string* why) {
        // Checked before a frame is pushed, so a stop signal takes effect at the next one.
        if (stopSignalCaught()) {
            *why = "interrupted";
            return false;
        }
        return pipeline.push(frame, why);
    };
    return renderOffline(range, clock, push, verb, error) && pipeline.finish(error);
}
