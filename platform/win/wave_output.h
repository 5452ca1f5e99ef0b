// The sound device on Windows: the default waveOut device playing 44 100 Hz 16-bit stereo from
// a ring of blocks that a feeder thread of its own keeps filled.
//
// Whoever owns the output supplies the fill function; it runs on the feeder thread with `lock`
// held, so the owner changes what it reads only while holding the same lock. The device's own
// sample counter is the clock of what has been heard: playedFrames counts the frames played
// since open or since the last restart (a seek drops the queued blocks, so the new position is
// heard at once).
//
// The output counts itself lost when the device says it is gone (a write or a position read
// fails), or when, while refilling, it hands no block back and its played count stands still
// for STALL_SECONDS: waveOut may keep answering with no device behind it. A lost output writes
// nothing more; its owner closes it.
//
// Internal to platform/win: includes <windows.h>.
#pragma once
#include "platform/win/wave_out_calls.h"
#include "platform/win/windows_api.h"

#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct WaveOutput {
    // The whole queue is under 0.2 s; a device holding it ten times that long, with its count
    // not moving either, is not a busy machine but one that stopped playing. Only time the
    // feeder watched counts: after a wait of its own (the machine asleep or starved) it watches
    // afresh.
    static constexpr double STALL_SECONDS = 2.0;
    static constexpr double FEEDER_AWAY_SECONDS = 0.5;

    using Fill = void (*)(void* context, int16_t* out, int frames);

    WaveOutput() = default;
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;
    ~WaveOutput() { close(); }

    // Opens the default output device through the waveOutCalls of the moment. False with the
    // device's error code (MMRESULT) in *error.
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
    // With the lock held: frames played since open or the last stopLocked (the device's own
    // clock); once the device cannot tell, the last count it gave.
    uint64_t playedFrames() const;
    int blockFrames() const { return blockFrames_; }
    bool isOpen() const { return device_ != nullptr; }
    // The device went away while open (any thread may ask).
    bool lost() const { return lost_.load(); }
    // Stops the feeder and the device at once, without playing anything out.
    void close();

    std::mutex lock;

private:
    void feed();
    // False once the device is lost.
    bool queueFreeBlocksLocked();
    void markLostLocked();
    // With the lock held, from the feeder: notes whether the device moved since it last looked.
    void watchForStallLocked(bool blocksCameBack);

    WaveOutCalls calls_{};
    HWAVEOUT device_ = nullptr;
    HANDLE blockDone_ = nullptr;  // signalled by the device whenever a block has been played
    std::vector<WAVEHDR> headers_;
    std::vector<int16_t> samples_;
    int blockFrames_ = 0;
    Fill fill_ = nullptr;
    void* context_ = nullptr;
    bool refilling_ = false;
    bool stopping_ = false;
    mutable std::atomic<bool> lost_{false};  // a failed position read sets it too
    mutable uint64_t lastPlayed_ = 0;        // the device's last good answer
    // The played count the feeder last saw, when it last saw the device move, and when it last
    // looked at all.
    uint64_t watchedPlayed_ = 0;
    double lastMoved_ = 0.0;
    double lastLooked_ = 0.0;
    std::thread feeder_;
};
