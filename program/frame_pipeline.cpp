#include "program/frame_pipeline.h"

#include "core/frame_geometry.h"

#include <algorithm>

int FramePipeline::workersForFiles()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

size_t FramePipeline::framePackedBytes(FramePacking packing)
{
    return packedFrameBytes(packing, SCREEN_WIDTH, SCREEN_HEIGHT);
}

FramePipeline::FramePipeline(int workers, Consumer consume, FramePacking packing, const FrameLayout& layout)
    : consume_(std::move(consume)), packer_(packing, layout)
{
    workers = std::max(1, workers);
    // Two frames a worker: one being written, one packed and waiting, while the next renders.
    const int slotCount = 2 * workers;
    for (int i = 0; i < slotCount; ++i)
        slots_.emplace_back(new uint8_t[packer_.frameBytes()]);
    for (int i = slotCount - 1; i >= 0; --i)
        freeSlots_.push_back(i);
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

bool FramePipeline::push(const uint32_t* screen, long index, std::string* error)
{
    int slot;
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return failed_ || !freeSlots_.empty(); });
        if (failed_) {
            *error = error_;
            return false;
        }
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    uint8_t* packed = slots_[static_cast<size_t>(slot)].get();
    packer_.pack(screen, packed);
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_[(queueHead_ + queued_) % queue_.size()] = Job{slot, index};
        ++queued_;
    }
    changed_.notify_all();
    return true;
}

void FramePipeline::work()
{
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [&] { return closing_ || queued_ > 0; });
        if (queued_ == 0)
            return;  // closing, nothing left
        const Job job = queue_[queueHead_];
        queueHead_ = (queueHead_ + 1) % queue_.size();
        --queued_;
        bool written = true;
        std::string why;
        if (!failed_) {
            hold.unlock();
            written = consume_(slots_[static_cast<size_t>(job.slot)].get(), job.index, &why);
            hold.lock();
        }
        freeSlots_.push_back(job.slot);
        if (!written && !failed_) {
            failed_ = true;
            error_ = why;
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
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

bool FramePipeline::finish(std::string* error)
{
    endWorkers(false);
    if (failed_ && error)
        *error = error_;
    return !failed_;
}

void FramePipeline::stop()
{
    endWorkers(true);
}
