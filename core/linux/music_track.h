// The live music: the decoded track played through the SDL2 sound device, and the clock the
// frame loop reads.
//
// Byte positions count decoded 44 100 Hz 16-bit stereo (176 400 bytes a second). The position
// reported is the one being heard: the device's callback notes which frames it has just handed
// over and when, and positionBytes interpolates from there, so picture and sound agree within
// one device buffer. Without a readable music file the track is silent and its clock is a wall
// clock started by play (seeks move it). All state the callback touches is guarded by the
// device lock (SDL_LockAudioDevice on this side; SDL holds it around the callback).
#pragma once
#include "core/music_clock.h"
#include "core/music_decoder.h"
#include "core/music_playback.h"
#include "core/music_spectrum.h"

#include <atomic>
#include <cstdint>
#include <memory>

class MusicTrack : public MusicClock {
public:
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
    // has played the silence, then shuts the sound device down. Does nothing when not open.
    void close();

    // Prints "Error(code): message" on stdout, gives the display and the device back and ends
    // the process with status 1.
    [[noreturn]] void fail(const char* message);

    bool isOpen() const { return device_ != 0; }
    bool hasMusic() const { return music_ != nullptr; }
    uint32_t lengthBytes() const;
    // Largest sample magnitude of the last block handed to the device (0 once it is silent).
    int lastOutputPeak() const { return lastOutputPeak_.load(); }

    // Called on the sound device's thread with the device lock held.
    void renderBlock(int16_t* out, int frames);

private:
    double heardFrameLocked(double now);

    uint32_t device_ = 0;            // SDL_AudioDeviceID, 0 when closed
    bool audioStarted_ = false;      // SDL's audio subsystem is ours to quit
    bool playing_ = false;
    int deviceFrames_ = 0;           // frames per device buffer
    int errorCode_ = 0;              // which step failed, for fail()

    std::unique_ptr<DecodedMusic> music_;
    MusicPlayback playback_;
    SpectrumAnalyser analyser_;

    // Where the heard position was at anchorTime_, and how far it may run before the next block.
    double anchorFrame_ = 0.0;
    double anchorTime_ = 0.0;
    double aheadLimit_ = 0.0;
    double lastHeard_ = 0.0;

    std::atomic<int> lastOutputPeak_{0};
};

extern MusicTrack musicTrack;
