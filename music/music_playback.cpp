/*
 * Fills output blocks from a music source, by straight copy or by blending neighbouring frames at
 * a variable rate. The fractional read position carries over between render calls, so consecutive
 * blocks join up. Once a tape stop has started, render advances it and overwrites rate and volume
 * for each frame, and seeking does not end it.
 */
#include "music/music_playback.h"

#include "core/music_clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void MusicPlayback::seekFrame(size_t frame)
{
    readFrame = static_cast<double>(std::min(frame, frameCount()));
}

void MusicPlayback::startTapeStop()
{
    // A repeated call must not reset the count, or the slide would jump back to full rate.
    if (tapeStopping)
        return;
    tapeStopping = true;
    tapeStopFrames = 0;
}

// One output frame of the tape stop: rate and volume for output frame n since its start.
static void tapeStopStep(long n, double& rate, float& volume)
{
    // At n = 17640 the slide is 0.8 and the rate 9620; the fade is 4410 frames in, so the volume
    // is 0.5.
    const double slide = std::min(1.0, static_cast<double>(n) / TAPE_STOP_SLIDE_FRAMES);
    rate = MUSIC_SAMPLE_RATE + (TAPE_STOP_RATE - MUSIC_SAMPLE_RATE) * slide;
    const long fade = n - TAPE_STOP_FADE_DELAY_FRAMES;
    volume =
        fade <= 0 ? 1.0f : static_cast<float>(std::max(0.0, 1.0 - static_cast<double>(fade) / TAPE_STOP_FADE_FRAMES));
}

void MusicPlayback::render(int16_t* out, int frames)
{
    // Without music this is 0, which keeps both paths below from reaching the null pointer.
    const size_t total = frameCount();

    // Plain playback: whole frames copied as they are.
    if (!tapeStopping && rate == MUSIC_SAMPLE_RATE && volume == 1.0f && readFrame == std::floor(readFrame)) {
        const size_t from = static_cast<size_t>(readFrame);
        const size_t available = from < total ? total - from : 0;
        const size_t copied = std::min(available, static_cast<size_t>(frames));
        if (copied)
            music->read(from, out, copied);
        std::memset(out + copied * 2, 0, (static_cast<size_t>(frames) - copied) * 4);
        readFrame += static_cast<double>(copied);
        return;
    }

    for (int i = 0; i < frames; ++i, out += 2) {
        if (tapeStopping) {
            if (tapeStopFrames >= TAPE_STOP_SLIDE_FRAMES) {
                // Stopped: silence from here on.
                std::memset(out, 0, static_cast<size_t>(frames - i) * 4);
                rate = TAPE_STOP_RATE;
                volume = 0.0f;
                return;
            }
            tapeStopStep(tapeStopFrames, rate, volume);
            ++tapeStopFrames;
        }
        const size_t left = static_cast<size_t>(readFrame);
        // The tape stop has already counted this frame, so it still finishes when the track runs
        // out first.
        if (left >= total) {
            out[0] = out[1] = 0;
            continue;
        }
        const float weight = static_cast<float>(readFrame - static_cast<double>(left));
        int16_t pair[4];  // frames left and left + 1; past the end the second is silence
        music->read(left, pair, 2);
        for (int c = 0; c < 2; ++c) {
            const float a = pair[c];
            const float b = left + 1 < total ? pair[2 + c] : 0.0f;
            out[c] = static_cast<int16_t>(std::lround((a + (b - a) * weight) * volume));
        }
        readFrame = std::min(readFrame + rate / MUSIC_SAMPLE_RATE, static_cast<double>(total));
    }
}
