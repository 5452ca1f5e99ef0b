// What the frame loop needs from the music: a playback position in bytes, convertible to
// seconds, seeking by seconds, and a 512-value spectrum on request.
//
// The live MusicTrack (platform/shell) plays through the sound device; OfflineClock stands in for
// capture, video export, benchmarks and tests, where time is set by the caller.
#pragma once
#include <cstdint>

// Decoded 44 100 Hz 16-bit stereo: 176 400 bytes a second.
constexpr int MUSIC_SAMPLE_RATE = 44100;
constexpr int MUSIC_BYTES_PER_SECOND = MUSIC_SAMPLE_RATE * 4;
constexpr int SPECTRUM_SIZE = 512;

class MusicClock {
public:
    virtual ~MusicClock() = default;
    virtual uint32_t positionBytes() = 0;
    virtual float bytesToSeconds(uint32_t bytes) = 0;
    virtual uint32_t seekTo(float seconds) = 0;
    virtual void fetchSpectrum(float* buffer) = 0;  // SPECTRUM_SIZE magnitudes
};
