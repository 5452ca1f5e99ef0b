#include "core/offline_clock.h"

#include <algorithm>
#include <cmath>

// Works in whole four-byte frames, so a position never splits a left and right pair. The negated
// test also sends NaN to 0.
uint32_t secondsToMusicBytes(float seconds)
{
    if (!(seconds > 0.0f))
        return 0;
    double frames = std::floor(static_cast<double>(seconds) * MUSIC_SAMPLE_RATE);
    // Capped at 1,073,741,823 frames so that the multiplication by 4 still fits in 32 bits.
    frames = std::min(frames, static_cast<double>(UINT32_MAX / 4));
    return static_cast<uint32_t>(frames) * 4u;
}

float musicBytesToSeconds(uint32_t bytes)
{
    return static_cast<float>(static_cast<double>(bytes) / MUSIC_BYTES_PER_SECOND);
}

uint32_t OfflineClock::positionBytes()
{
    return secondsToMusicBytes(seconds_);
}

float OfflineClock::bytesToSeconds(uint32_t bytes)
{
    return musicBytesToSeconds(bytes);
}

uint32_t OfflineClock::seekTo(float seconds)
{
    uint32_t bytes = secondsToMusicBytes(seconds);
    // Keeps the clamped, frame-rounded time rather than the requested one.
    seconds_ = musicBytesToSeconds(bytes);
    return bytes;
}

void OfflineClock::fetchSpectrum(float* buffer)
{
    if (spectrum_) {
        spectrum_(seconds_, buffer);
        return;
    }
    std::fill(buffer, buffer + SPECTRUM_SIZE, 0.0f);
}
