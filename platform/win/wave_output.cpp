/*
 * Plays sound through waveOut from a ring of prepared blocks. open prepares the blocks and starts
 * the feeder thread, but nothing is queued until startLocked. The device signals blockDone_ as
 * blocks finish; the feeder then wakes, checks for a stall and refills what has left the queue.
 * The owner and the feeder share the refill state under one mutex, and close must be called
 * without holding it, since the feeder needs it to end.
 */
#include "platform/win/wave_output.h"

#include "core/music_clock.h"
#include "core/steady_seconds.h"

namespace {

constexpr DWORD FEEDER_WAKE_MS = 20;  // the feeder also looks round without a signal, in case one is missed

bool inQueue(const WAVEHDR& header)
{
    return (header.dwFlags & WHDR_INQUEUE) != 0;
}

}  // namespace

bool WaveOutput::open(int blockFrames, int blockCount, Fill fill, void* context, unsigned* error)
{
    // A running feeder must be joined before feeder_ is assigned again: assigning over a joinable
    // std::thread ends the program.
    close();
    calls_ = waveOutCalls;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = MUSIC_SAMPLE_RATE;
    format.wBitsPerSample = 16;
    // Two channels of 2 bytes make 4 bytes a frame, the same 4 that sizes the buffers and turns a
    // byte position into frames.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = MUSIC_BYTES_PER_SECOND;

    // Auto-reset: blocks that finish close together may leave a single signal, so feed looks at
    // every header on each wake.
    blockDone_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!blockDone_) {
        *error = MMSYSERR_NOMEM;
        return false;
    }
    const MMRESULT opened =
        calls_.open(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(blockDone_), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        device_ = nullptr;
        CloseHandle(blockDone_);
        blockDone_ = nullptr;
        *error = opened;
        return false;
    }
    blockFrames_ = blockFrames;
    fill_ = fill;
    context_ = context;
    // Both vectors get their full size before any address is taken. The device keeps pointers into
    // them, so neither may be resized while it is open.
    samples_.assign(static_cast<size_t>(blockFrames) * blockCount * 2, 0);
    headers_.assign(static_cast<size_t>(blockCount), WAVEHDR{});
    for (int i = 0; i < blockCount; ++i) {
        WAVEHDR& header = headers_[static_cast<size_t>(i)];
        // With blocks of 1024 frames, block 1 starts at sample 2048 and is 4096 bytes long.
        header.lpData = reinterpret_cast<LPSTR>(samples_.data() + static_cast<size_t>(i) * blockFrames * 2);
        header.dwBufferLength = static_cast<DWORD>(blockFrames) * 4;
        const MMRESULT prepared = calls_.prepareHeader(device_, &header, sizeof header);
        if (prepared != MMSYSERR_NOERROR) {
            // A device that cannot take its blocks cannot play: as if it had not opened.
            close();
            *error = prepared;
            return false;
        }
    }
    // Set before the thread exists, so feed starts from settled values and idles until
    // startLocked.
    stopping_ = false;
    refilling_ = false;
    lost_ = false;
    lastPlayed_ = watchedPlayed_ = 0;
    lastMoved_ = lastLooked_ = steadySeconds();
    feeder_ = std::thread(&WaveOutput::feed, this);
    return true;
}

void WaveOutput::markLostLocked()
{
    lost_ = true;
    refilling_ = false;
}

bool WaveOutput::queueFreeBlocksLocked()
{
    for (WAVEHDR& header : headers_) {
        if (lost_)
            return false;
        // The device may still be reading a queued block, so its samples must not be touched.
        if (inQueue(header))
            continue;
        fill_(context_, reinterpret_cast<int16_t*>(header.lpData), blockFrames_);
        if (calls_.write(device_, &header, sizeof header) != MMSYSERR_NOERROR) {
            markLostLocked();
            return false;
        }
    }
    return true;
}

void WaveOutput::startLocked()
{
    if (!device_ || lost_)
        return;
    refilling_ = true;
    // Restarts the stall watch, so time spent stopped does not count towards STALL_SECONDS.
    watchedPlayed_ = playedFrames();
    lastMoved_ = lastLooked_ = steadySeconds();
    queueFreeBlocksLocked();
}

void WaveOutput::stopLocked()
{
    if (!device_)
        return;
    refilling_ = false;
    calls_.reset(device_);  // every queued block comes back as done; the position restarts at 0
    lastPlayed_ = 0;
}

bool WaveOutput::drainedLocked() const
{
    for (const WAVEHDR& header : headers_)
        if (inQueue(header))
            return false;
    return true;
}

uint64_t WaveOutput::playedFrames() const
{
    if (!device_ || lost_)
        return lastPlayed_;
    MMTIME time{};
    // Whatever the unit, the result is in frames: 4096 bytes give 1024, 500 ms give 22050.
    time.wType = TIME_SAMPLES;
    if (calls_.getPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) {
        lost_ = true;  // the feeder stops refilling when it next looks
        return lastPlayed_;
    }
    // A device may answer in another unit than the one asked for.
    if (time.wType == TIME_BYTES)
        lastPlayed_ = time.u.cb / 4;
    else if (time.wType == TIME_MS)
        lastPlayed_ = static_cast<uint64_t>(time.u.ms) * MUSIC_SAMPLE_RATE / 1000;
    else
        lastPlayed_ = time.u.sample;
    return lastPlayed_;
}

void WaveOutput::watchForStallLocked(bool blocksCameBack)
{
    const double now = steadySeconds();
    const uint64_t played = playedFrames();
    // After a 3 s gap between looks this restarts the watch, where the stall test alone would call
    // the device lost.
    const bool feederWasAway = now - lastLooked_ > FEEDER_AWAY_SECONDS;
    lastLooked_ = now;
    if (blocksCameBack || played != watchedPlayed_ || feederWasAway) {
        watchedPlayed_ = played;
        lastMoved_ = now;
    } else if (now - lastMoved_ > STALL_SECONDS) {
        markLostLocked();
    }
}

void WaveOutput::feed()
{
    for (;;) {
        WaitForSingleObject(blockDone_, FEEDER_WAKE_MS);
        std::lock_guard<std::mutex> guard(lock);
        if (stopping_)
            return;
        // A failed position read in playedFrames sets lost_ but leaves refilling_ alone.
        if (lost_)
            refilling_ = false;
        if (!refilling_)
            continue;
        bool blocksCameBack = false;
        for (const WAVEHDR& header : headers_)
            blocksCameBack = blocksCameBack || !inQueue(header);
        watchForStallLocked(blocksCameBack);
        if (refilling_)
            queueFreeBlocksLocked();
    }
}

void WaveOutput::close()
{
    if (feeder_.joinable()) {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping_ = true;
        }
        // Wakes the feeder without waiting out its timeout. The lock is already released here, as
        // the feeder must take it to see stopping_ and join would otherwise never return.
        SetEvent(blockDone_);
        feeder_.join();
    }
    if (device_) {
        // A lost device may refuse all of these; there is nothing left to do about it then.
        calls_.reset(device_);
        // The reset comes first because a header still queued cannot be unprepared. The flag skips
        // headers that a failed open never prepared.
        for (WAVEHDR& header : headers_)
            if (header.dwFlags & WHDR_PREPARED)
                calls_.unprepareHeader(device_, &header, sizeof header);
        calls_.close(device_);
        device_ = nullptr;
    }
    if (blockDone_) {
        CloseHandle(blockDone_);
        blockDone_ = nullptr;
    }
    headers_.clear();
    samples_.clear();
    refilling_ = false;
}
