// A music clock whose time the caller sets: capture, video export, benchmarks and tests.
//
// Byte positions use the live track's unit (44 100 Hz 16-bit stereo) so seek arithmetic is the
// same as in live play. The spectrum comes from a provider (the decoded music file, when there
// is one); without it the spectrum is silent.
#pragma once
#include "core/music_clock.h"

#include <functional>

class OfflineClock : public MusicClock {
public:
    using SpectrumProvider = std::function<void(float seconds, float* buffer)>;

    void setSeconds(float seconds) { seconds_ = seconds; }
    float seconds() const { return seconds_; }
    void setSpectrumProvider(SpectrumProvider provider) { spectrum_ = std::move(provider); }

    uint32_t positionBytes() override;
    float bytesToSeconds(uint32_t bytes) override;
    uint32_t seekTo(float seconds) override;
    void fetchSpectrum(float* buffer) override;

private:
    float seconds_ = 0.0f;
    SpectrumProvider spectrum_;
};

// Seconds → bytes of 16-bit stereo at 44 100 Hz, whole sample frames, clamped at 0.
uint32_t secondsToMusicBytes(float seconds);
float musicBytesToSeconds(uint32_t bytes);
