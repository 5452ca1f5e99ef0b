// The live music on Windows: the decoded track played through the waveOut device, and the
// clock the frame loop reads.
//
// Byte positions count decoded 44 100 Hz 16-bit stereo (176 400 bytes a second), as on every
// platform. The position reported is the one being heard: the device's own count of played
// frames from the source frame where playing (or the last seek) started, but never further on
// than the wall-clock time since then, as a device may count frames before they sound. A seek
// drops what the device has queued, so the new place is heard at once. Without a readable
// music file the device plays silence and the clock runs on it (seeks move it).
// Everything the feeder thread reads is guarded by the output's lock.
#pragma once
#include "core/music_clock.h"
#include "core/music_decoder.h"
#include "core/music_playback.h"
#include "core/music_spectrum.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct WaveOutput;

class MusicTrack : public MusicClock {
public:
    MusicTrack();
    ~MusicTrack() override;

    // Opens the sound device (on failure: fail("Can't initialize device"), which does not
    // return), then decodes the file. A missing file is silent; a file that is present but
    // cannot be decoded is silent after one warning on stderr.
    void open(const char* path);
    void play();

    uint32_t positionBytes() override;
    float bytesToSeconds(uint32_t bytes) override;
    // Clamped to the track: before the start gives the start, past the end gives the end.
    uint32_t seekTo(float seconds) override;
    void fetchSpectrum(float* buffer) override;

    // The tape stop: pitch and volume fall as MusicPlayback describes; returns once the device
    // has played it out, then closes the device. Does nothing when not open.
    void close();

    // Prints "Error(code): message" on stdout (code: the device's error), gives the display and
    // the device back and ends the process with status 1.
    [[noreturn]] void fail(const char* message);

    bool isOpen() const { return output_ != nullptr; }
    bool hasMusic() const { return music_ != nullptr; }
    uint32_t lengthBytes() const;
    // Largest sample magnitude of the last block handed to the device (0 once it is silent).
    int lastOutputPeak() const { return lastOutputPeak_.load(); }

    // Called on the feeder thread with the output's lock held.
    void renderBlock(int16_t* out, int frames);

private:
    double heardFrameLocked();

    std::unique_ptr<WaveOutput> output_;  // null when closed
    bool playing_ = false;
    unsigned errorCode_ = 0;

    std::unique_ptr<DecodedMusic> music_;
    MusicPlayback playback_;
    SpectrumAnalyser analyser_;

    // The device's played-frame count anchorPlayed_ was heard as source frame anchorFrame_, at
    // anchorTime_ on the steady clock (play or the last seek).
    double anchorFrame_ = 0.0;
    uint64_t anchorPlayed_ = 0;
    double anchorTime_ = 0.0;
    double lastHeard_ = 0.0;

    std::atomic<int> lastOutputPeak_{0};
};

extern MusicTrack musicTrack;
