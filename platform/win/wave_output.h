// The sound device on Windows: the default waveOut device playing 44 100 Hz 16-bit stereo from
// a ring of blocks that a feeder thread of its own keeps filled.
//
// Whoever owns the output supplies the fill function; it runs on the feeder thread with `lock`
// held, so the owner changes what it reads only while holding the same lock. The device's own
// sample counter is the clock of what has been heard: playedFrames counts the frames played
// since open or since the last restart (a seek drops the queued blocks, so the new position is
// heard at once).
//
// Internal to platform/win: includes <windows.h>.
#pragma once
#include "platform/win/windows_api.h"

#include <mmsystem.h>

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct WaveOutput {
    using Fill = void (*)(void* context, int16_t* out, int frames);

    WaveOutput() = default;
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;
    ~WaveOutput() { close(); }

    // Opens the default output device. False with the device's error code (MMRESULT) in *error.
    bool open(int blockFrames, int blockCount, Fill fill, void* context, unsigned* error);
    // With the lock held: fills and queues every free block; from then on the feeder refills
    // each block the device hands back.
    void startLocked();
    // With the lock held: drops every queued block, so playing stops and the frame counter
    // starts again from 0. startLocked resumes.
    void stopLocked();
    // With the lock held: no more refills; the queued blocks still play out.
    void holdLocked() { refilling_ = false; }
    // With the lock held: true once the device has played every queued block.
    bool drainedLocked() const;
    // Frames played since open or the last stopLocked (the device's own clock).
    uint64_t playedFrames() const;
    int blockFrames() const { return blockFrames_; }
    bool isOpen() const { return device_ != nullptr; }
    // Stops the feeder and the device at once, without playing anything out.
    void close();

    std::mutex lock;

private:
    void feed();
    void queueFreeBlocksLocked();

    HWAVEOUT device_ = nullptr;
    HANDLE blockDone_ = nullptr;  // signalled by the device whenever a block has been played
    std::vector<WAVEHDR> headers_;
    std::vector<int16_t> samples_;
    int blockFrames_ = 0;
    Fill fill_ = nullptr;
    void* context_ = nullptr;
    bool refilling_ = false;
    bool stopping_ = false;
    std::thread feeder_;
};
