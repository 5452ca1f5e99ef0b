#include "music/music_playback.h"

#include "music/music_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A stereo tone with the right channel inverted, so a swapped channel would show.
DecodedMusic tone(double seconds, double frequency, double amplitude = 0.5)
{
    DecodedMusic music;
    const long frames = std::lround(seconds * 44100);
    const double pi = std::acos(-1.0);
    for (long n = 0; n < frames; ++n) {
        const auto v = static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(2 * pi * frequency * n / 44100)));
        music.samples.push_back(v);
        music.samples.push_back(static_cast<int16_t>(-v));
    }
    return music;
}

std::vector<int16_t> render(MusicPlayback& playback, int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0x5555);
    playback.render(out.data(), frames);
    return out;
}

// Rising zero crossings of the left channel between two output frames.
int risingCrossings(const std::vector<int16_t>& out, int from, int to)
{
    int count = 0;
    for (int i = from + 1; i < to; ++i)
        if (out[(i - 1) * 2] < 0 && out[i * 2] >= 0)
            ++count;
    return count;
}

int peak(const std::vector<int16_t>& out, int from, int to)
{
    int best = 0;
    for (int i = from * 2; i < to * 2; ++i)
        best = std::max(best, std::abs(static_cast<int>(out[i])));
    return best;
}

TEST(MusicPlayback, PlainPlaybackCopiesTheTrackThenFallsSilentAtItsEnd)
{
    const DecodedMusic music = tone(0.1, 441.0);
    MusicPlayback playback;
    playback.music = &music;
    playback.seekFrame(4000);
    const std::vector<int16_t> out = render(playback, 1000);  // runs 590 frames past the end
    const size_t frames = music.frameCount();
    ASSERT_EQ(frames, 4410u);
    for (size_t i = 0; i < 410 * 2; ++i)
        ASSERT_EQ(out[i], music.samples[4000 * 2 + i]) << i;
    for (size_t i = 410 * 2; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << i;
    // The position stays at the end, where the demo time then stays.
    EXPECT_EQ(playback.readFrame, static_cast<double>(frames));
    render(playback, 100);
    EXPECT_EQ(playback.readFrame, static_cast<double>(frames));
}

TEST(MusicPlayback, SeekingPastTheEndStopsAtTheEnd)
{
    const DecodedMusic music = tone(0.1, 441.0);
    MusicPlayback playback;
    playback.music = &music;
    playback.seekFrame(1000000);
    EXPECT_EQ(playback.readFrame, 4410.0);
    MusicPlayback silent;  // no track at all
    silent.seekFrame(5);
    EXPECT_EQ(silent.readFrame, 0.0);
    const std::vector<int16_t> out = render(silent, 64);
    EXPECT_EQ(peak(out, 0, 64), 0);
}

TEST(MusicPlayback, TapeStopDropsThePitchThenFadesToSilence)
{
    const DecodedMusic music = tone(2.0, 1000.0);
    MusicPlayback playback;
    playback.music = &music;
    playback.seekFrame(1000);
    render(playback, 256);
    playback.startTapeStop();
    const int total = 44100 * 6 / 10;  // 600 ms
    std::vector<int16_t> out(static_cast<size_t>(total) * 2);
    // Rendered in device-sized blocks, as the sound device asks for it.
    for (int done = 0; done < total; done += 1024)
        playback.render(out.data() + done * 2, std::min(1024, total - done));

    // Pitch: in the first 100 ms the rate is still near 44 100 Hz (about 90 crossings of a
    // 1 kHz tone); between 200 and 300 ms it averages about half of that.
    const int early = risingCrossings(out, 0, 4410);
    const int later = risingCrossings(out, 8820, 13230);
    EXPECT_GT(early, 85);
    EXPECT_LT(later, early * 0.62);
    EXPECT_GT(later, early * 0.40);

    // Volume: full until 300 ms, falling over the next 200 ms, silent from 500 ms.
    EXPECT_GT(peak(out, 12000, 13230), 16000);
    const int midFade = peak(out, 15300, 15600);  // about 350 ms: three quarters left
    EXPECT_GT(midFade, 10500);
    EXPECT_LT(midFade, 13500);
    EXPECT_EQ(peak(out, 22050, total), 0);
    EXPECT_TRUE(playback.tapeStopDone());
    EXPECT_EQ(playback.volume, 0.0f);
    EXPECT_EQ(playback.rate, TAPE_STOP_RATE);
}

TEST(MusicPlayback, TapeStopIsNotDoneBeforeItsSlideEnds)
{
    MusicPlayback playback;  // silence still takes the full slide
    playback.startTapeStop();
    std::vector<int16_t> out(22049 * 2);
    playback.render(out.data(), 22049);
    EXPECT_FALSE(playback.tapeStopDone());
    playback.render(out.data(), 1);
    EXPECT_TRUE(playback.tapeStopDone());
}

}  // namespace
