// The playback engine behind the live music: renders the track into output blocks at a
// variable rate and volume, and runs the closing tape stop.
//
// It knows nothing of the sound device: the device's callback hands it a block to fill, always
// under the device's lock, and everything is counted in output frames at 44 100 Hz so the
// tape stop sounds the same on every device and can be rendered offline in tests.
//
// Tape stop: the playback rate slides linearly from 44 100 Hz to 1 000 Hz over 500 ms, read
// with linear interpolation so the pitch really falls; 300 ms after the start the volume slides
// linearly to silence over 200 ms. After that the engine renders only silence.
#pragma once
#include "music/music_source.h"

#include <cstdint>

constexpr int TAPE_STOP_RATE = 1000;
constexpr int TAPE_STOP_SLIDE_FRAMES = 44100 / 2;            // 500 ms
constexpr int TAPE_STOP_FADE_DELAY_FRAMES = 44100 * 3 / 10;  // 300 ms
constexpr int TAPE_STOP_FADE_FRAMES = 44100 / 5;             // 200 ms

struct MusicPlayback {
    const MusicSource* music = nullptr;  // null: silence
    double readFrame = 0.0;              // next source frame; fractional while the rate is not 44 100 Hz
    double rate = 44100.0;               // source frames consumed per second of output
    float volume = 1.0f;
    bool tapeStopping = false;
    long tapeStopFrames = 0;  // output frames rendered since the tape stop began

    // Fills frames stereo output frames (interleaved) and advances the read position.
    void render(int16_t* out, int frames);

    // Moves the read position to a whole source frame, at most the end of the track.
    void seekFrame(size_t frame);

    void startTapeStop();
    bool tapeStopDone() const { return tapeStopping && tapeStopFrames >= TAPE_STOP_SLIDE_FRAMES; }

    size_t frameCount() const { return music ? music->frameCount() : 0; }
};
