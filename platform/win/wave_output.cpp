#include "platform/win/wave_output.h"

#include "core/music_clock.h"

namespace {

constexpr DWORD FEEDER_WAKE_MS = 20;  // the feeder also looks round without a signal, in case one is missed

bool inQueue(const WAVEHDR& header)
{
    return (header.dwFlags & WHDR_INQUEUE) != 0;
}

}  // namespace

bool WaveOutput::open(int blockFrames, int blockCount, Fill fill, void* context, unsigned* error)
{
    close();
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = MUSIC_SAMPLE_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = MUSIC_BYTES_PER_SECOND;

    blockDone_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!blockDone_) {
        *error = MMSYSERR_NOMEM;
        return false;
    }
    const MMRESULT opened =
        waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(blockDone_), 0, CALLBACK_EVENT);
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
    samples_.assign(static_cast<size_t>(blockFrames) * blockCount * 2, 0);
    headers_.assign(static_cast<size_t>(blockCount), WAVEHDR{});
    for (int i = 0; i < blockCount; ++i) {
        WAVEHDR& header = headers_[static_cast<size_t>(i)];
        header.lpData = reinterpret_cast<LPSTR>(samples_.data() + static_cast<size_t>(i) * blockFrames * 2);
        header.dwBufferLength = static_cast<DWORD>(blockFrames) * 4;
        waveOutPrepareHeader(device_, &header, sizeof header);
    }
    stopping_ = false;
    refilling_ = false;
    feeder_ = std::thread(&WaveOutput::feed, this);
    return true;
}

void WaveOutput::queueFreeBlocksLocked()
{
    for (WAVEHDR& header : headers_) {
        if (inQueue(header))
            continue;
        fill_(context_, reinterpret_cast<int16_t*>(header.lpData), blockFrames_);
        waveOutWrite(device_, &header, sizeof header);
    }
}

void WaveOutput::startLocked()
{
    if (!device_)
        return;
    refilling_ = true;
    queueFreeBlocksLocked();
}

void WaveOutput::stopLocked()
{
    if (!device_)
        return;
    refilling_ = false;
    waveOutReset(device_);  // every queued block comes back as done; the position restarts at 0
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
    if (!device_)
        return 0;
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR)
        return 0;
    // A device may answer in another unit than the one asked for.
    if (time.wType == TIME_BYTES)
        return time.u.cb / 4;
    if (time.wType == TIME_MS)
        return static_cast<uint64_t>(time.u.ms) * MUSIC_SAMPLE_RATE / 1000;
    return time.u.sample;
}

void WaveOutput::feed()
{
    for (;;) {
        WaitForSingleObject(blockDone_, FEEDER_WAKE_MS);
        std::lock_guard<std::mutex> guard(lock);
        if (stopping_)
            return;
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
        SetEvent(blockDone_);
        feeder_.join();
    }
    if (device_) {
        waveOutReset(device_);
        for (WAVEHDR& header : headers_)
            waveOutUnprepareHeader(device_, &header, sizeof header);
        waveOutClose(device_);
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
