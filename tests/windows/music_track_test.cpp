// The Windows music track on the waveOut device: its clock, seeking, the spectrum at the play
// position and the tape-stop close. Under Wine the device is a PulseAudio sink
// (scripts/test-windows.sh starts one), which plays at the real rate.
#include "core/win/music_track.h"

#include "tests/core/ogg_test_file.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr uint32_t BYTES_PER_SECOND = 176400;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double seconds(uint32_t bytes)
{
    return bytes / static_cast<double>(BYTES_PER_SECOND);
}

// Wall time since construction: positions are compared with the time that really passed.
struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

// The heard position never runs ahead of the wall clock; it trails by the device's latency,
// which under Wine and PulseAudio is a good part of a second at worst.
void expectFollowsClock(double position, double from, double elapsed)
{
    EXPECT_LE(position, from + elapsed + 0.02);
    EXPECT_GE(position, from + elapsed - 0.6);
}

class MusicTrackTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (waveOutGetNumDevs() == 0)
            GTEST_SKIP() << "no sound output device";
        path = testing::TempDir() + "music_track_tone.ogg";
        ToneFile tone;
        tone.seconds = 3.0;
        tone.startSilence = 1.0;  // silent first second, then a tone in bin 40
        tone.frequency = binFrequency(40);
        ASSERT_TRUE(writeToneOgg(path, tone));
    }
    void TearDown() override { track.close(); }

    std::string path;
    MusicTrack track;
};

TEST_F(MusicTrackTest, PositionFollowsPlaybackInDecodedBytes)
{
    track.open(path.c_str());
    ASSERT_TRUE(track.hasMusic());
    EXPECT_EQ(track.lengthBytes(), 3 * BYTES_PER_SECOND);
    EXPECT_EQ(track.positionBytes(), 0u);  // nothing moves before play
    sleepMs(100);
    EXPECT_EQ(track.positionBytes(), 0u);

    const Stopwatch sincePlay;
    track.play();
    sleepMs(800);
    const uint32_t first = track.positionBytes();
    expectFollowsClock(seconds(first), 0.0, sincePlay.seconds());
    EXPECT_EQ(first % 4, 0u) << "positions are whole stereo frames";
    sleepMs(100);
    EXPECT_GT(track.positionBytes(), first);
    EXPECT_FLOAT_EQ(track.bytesToSeconds(264600), 1.5f);
}

TEST_F(MusicTrackTest, SeekGoesToTheRequestedTimeAndClampsAtBothEnds)
{
    track.open(path.c_str());
    track.play();
    sleepMs(100);
    const Stopwatch sinceSeek;
    const uint32_t target = track.seekTo(1.5f);
    EXPECT_EQ(target, 264600u);
    EXPECT_FLOAT_EQ(track.bytesToSeconds(target), 1.5f) << "the frame after a seek shows the asked time";
    const uint32_t right = track.positionBytes();
    EXPECT_GE(right, target) << "no old position after a seek";
    EXPECT_LE(seconds(right), 1.5 + sinceSeek.seconds() + 0.02);
    sleepMs(800);
    expectFollowsClock(seconds(track.positionBytes()), 1.5, sinceSeek.seconds());

    EXPECT_EQ(track.seekTo(-3.0f), 0u);
    EXPECT_LT(seconds(track.positionBytes()), 0.1);
    EXPECT_EQ(track.seekTo(100.0f), track.lengthBytes());
    sleepMs(200);
    EXPECT_EQ(track.positionBytes(), track.lengthBytes()) << "the clock stops at the end of the music";
}

TEST_F(MusicTrackTest, SpectrumIsTakenAtThePlayPosition)
{
    track.open(path.c_str());
    track.play();
    float spectrum[SPECTRUM_SIZE];
    track.fetchSpectrum(spectrum);  // within the silent first second
    EXPECT_LT(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.01f);
    track.seekTo(2.0f);
    track.fetchSpectrum(spectrum);
    EXPECT_EQ(std::max_element(spectrum, spectrum + SPECTRUM_SIZE) - spectrum, 40);
    EXPECT_NEAR(spectrum[40], 0.5f, 0.05f);
}

TEST_F(MusicTrackTest, CloseIsATapeStopThatEndsSilent)
{
    track.open(path.c_str());
    track.play();
    track.seekTo(1.2f);
    sleepMs(300);
    EXPECT_GT(track.lastOutputPeak(), 8000) << "the tone should be playing";
    const Stopwatch closing;
    track.close();
    EXPECT_GE(closing.seconds(), 0.3) << "the tape stop and fade take their time";
    EXPECT_LT(closing.seconds(), 5.0) << "close must not hang on the device";
    EXPECT_EQ(track.lastOutputPeak(), 0);
    EXPECT_FALSE(track.isOpen());

    // The device is given back completely: the track opens and plays again.
    track.open(path.c_str());
    track.play();
    sleepMs(800);
    EXPECT_GT(track.positionBytes(), 0u);
}

TEST_F(MusicTrackTest, WithoutAMusicFileTheClockRunsOnSilence)
{
    const std::string missing = testing::TempDir() + "no_such_music.ogg";
    track.open(missing.c_str());
    EXPECT_TRUE(track.isOpen());
    EXPECT_FALSE(track.hasMusic());
    EXPECT_EQ(track.positionBytes(), 0u);
    const Stopwatch sincePlay;
    track.play();
    sleepMs(800);
    expectFollowsClock(seconds(track.positionBytes()), 0.0, sincePlay.seconds());

    // Seeks move the clock; there is no end to clamp at, but the start still holds.
    const Stopwatch sinceSeek;
    EXPECT_EQ(track.seekTo(100.0f), 100u * BYTES_PER_SECOND);
    sleepMs(800);
    expectFollowsClock(seconds(track.positionBytes()), 100.0, sinceSeek.seconds());
    EXPECT_EQ(track.seekTo(-5.0f), 0u);
    EXPECT_LT(seconds(track.positionBytes()), 0.1);
    float spectrum[SPECTRUM_SIZE];
    std::fill(spectrum, spectrum + SPECTRUM_SIZE, 1.0f);
    track.fetchSpectrum(spectrum);
    EXPECT_EQ(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.0f);
}

}  // namespace
