// The live music: the track, decoded as it plays, played through the platform's sound device,
// and the clock the frame loop reads.
//
// Byte positions count decoded 44 100 Hz 16-bit stereo (176 400 bytes a second) on every
// platform. The position reported is the one being heard, as the device times it
// (platform/shell/music_device.h), never past the end of the music and never backwards between
// seeks. Without a readable music file the device plays silence and the clock runs on (seeks
// move it). Without a sound device, or once it is lost or the music can no longer be read, the
// clock is the wall clock from the position reached. Everything the device's thread reads is
// guarded by the device's lock.
#pragma once
#include "core/music_clock.h"
#include "music/music_playback.h"
#include "music/music_spectrum.h"
#include "music/music_stream.h"
#include "platform/shell/music_device.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What one rendered block covered, for a device that times the heard position by its blocks.
struct RenderedBlock {
    double fromFrame;  // source frame at the start of the block
    double toFrame;    // source frame after it
    bool steady;       // music at its own rate: neither silence nor the tape stop
};

class MusicTrack : public MusicClock {
public:
    MusicTrack();

    // Opens the sound device, then the file, reading its headers only. A device that cannot
    // open, and a file that is missing or cannot be decoded, each have a line for stderr, kept
    // until sayNotices; the track then keeps time without them. Always true: nothing here stops
    // the presentation.
    bool open(const char* path);
    // Says the lines open kept, once. The live session says them only when start-up has
    // succeeded: memory running out fails the music and start-up alike, and then start-up's own
    // line is the one line said.
    void sayNotices();
    // Starts playing; does nothing when not open or already playing.
    void play();
    // What no system reports (a television's or a receiver's own delay, --audio-delay): the
    // sound reaches the viewer this much later than the device says, so the picture waits for
    // it; negative moves the picture ahead. Only the device's clock is shifted, not the wall
    // clock of silent play.
    void setExtraDelay(double seconds) { extraDelayFrames_ = seconds * MUSIC_SAMPLE_RATE; }

    uint32_t positionBytes() override;  // 0 when not open
    float bytesToSeconds(uint32_t bytes) override;
    // Clamped to the track: before the start gives the start, past the end gives the end.
    uint32_t seekTo(float seconds) override;
    void fetchSpectrum(float* buffer) override;

    // The tape stop: pitch and volume fall as MusicPlayback describes; returns once the device
    // has played it out, then gives the device back. Does nothing when not open.
    void close();

    // Which step of opening the device failed, when it did.
    unsigned deviceError() const { return errorCode_; }

    // Stops the sound at once, without the tape stop: the program is being ended by a signal or
    // a lost display. close() still gives the rest back.
    void stopAtOnce();

    bool isOpen() const { return open_; }
    // Time comes from the steady clock, not the sound device (none, lost, or nothing to play).
    bool onWallClock() const { return wallClock_; }
    bool hasMusic() const { return music_ != nullptr; }
    uint32_t lengthBytes() const;
    // Largest sample magnitude of the last block handed to the device (0 once it is silent).
    int lastOutputPeak() const { return lastOutputPeak_.load(); }

    // Called on the device's thread with the device's lock held.
    RenderedBlock renderBlock(int16_t* out, int frames);

private:
    double heardFrameLocked();
    // Once a frame, from the frame loop: a lost device or music that can no longer be read is
    // said in one line, and the clock goes over to the wall clock where it stands.
    void noticeLostSound();
    void goOnWallClock();

    bool open_ = false;
    bool playing_ = false;
    bool wallClock_ = false;
    double wallFrame_ = 0.0;  // on the wall clock: the frame heard at wallTime_
    double wallTime_ = 0.0;
    std::string path_;
    std::vector<std::string> notices_;          // open's lines, until sayNotices
    std::atomic<bool> musicUnreadable_{false};  // set by the device's thread
    unsigned errorCode_ = 0;

    std::unique_ptr<MusicStream> music_;          // read by the device's thread
    std::unique_ptr<MusicStream> spectrumMusic_;  // read by the frame loop
    MusicPlayback playback_;
    SpectrumAnalyser analyser_;
    double lastHeard_ = 0.0;
    double extraDelayFrames_ = 0.0;
    std::atomic<int> lastOutputPeak_{0};

    // Declared last so it goes first: its thread stops before the music it reads is freed.
    MusicDevice device_;
};

extern MusicTrack musicTrack;
