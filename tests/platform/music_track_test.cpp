// The music track on the platform's own sound device: its clock, seeking, the spectrum at the
// play position and the tape-stop close. The same tests run on Linux and Windows: in test_platform
// on Linux, where SDL's dummy sound driver consumes audio at the real rate without hardware,
// and in test_windows on the waveOut device, which under Wine is a PulseAudio sink
// (scripts/test-windows.sh starts one) playing at the real rate.
#include "platform/shell/music_track.h"

#include "tests/music/ogg_test_file.h"

#ifdef _WIN32
#include "platform/win/windows_api.h"

#include <mmsystem.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

constexpr uint32_t BYTES_PER_SECOND = 176400;

// How far the heard position may stray from the wall clock on this platform's device.
struct ClockSlack {
    double ahead;   // it never really runs ahead; this is rounding
    double behind;  // the device's latency
};

#ifdef _WIN32
// The heard position trails by the device's latency, which under Wine and PulseAudio is a good
// part of a second at worst; without music the clock still runs on the device.
const ClockSlack PLAYING{0.02, 0.6};
const ClockSlack SILENT{0.02, 0.6};
constexpr int SETTLE_MS = 800;  // play this long before reading: the first blocks are heard

bool prepareSoundDevice(std::string* why)
{
    if (waveOutGetNumDevs() > 0)
        return true;
    *why = "no sound output device";
    return false;
}
#else
// The heard position trails by at most a couple of device buffers; without music the clock is
// the steady clock itself, with no device in between.
const ClockSlack PLAYING{0.01, 0.15};
const ClockSlack SILENT{0.0, 0.05};
constexpr int SETTLE_MS = 300;

bool prepareSoundDevice(std::string*)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}
#endif

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double seconds(uint32_t bytes)
{
    return bytes / static_cast<double>(BYTES_PER_SECOND);
}

// Wall time since construction. Position checks compare against the time that really passed,
// not against the time asked of sleep, so a loaded machine cannot fail them.
struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

// The heard position runs with the wall clock from `from`, behind it by at most the slack.
// Read the position before the elapsed time, so the position cannot be the later of the two.
void expectFollowsClock(double position, double from, double elapsed, const ClockSlack& slack)
{
    EXPECT_LE(position, from + elapsed + slack.ahead);
    EXPECT_GE(position, from + elapsed - slack.behind);
}

int loudestBin(const float* spectrum)
{
    return static_cast<int>(std::max_element(spectrum, spectrum + SPECTRUM_SIZE) - spectrum);
}

class MusicTrackTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!prepareSoundDevice(&why))
            GTEST_SKIP() << why;
        // A file of its own per test: ctest runs these tests side by side.
        path = testing::TempDir() + "music_track_tone_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".ogg";
        ToneFile tone;
        tone.seconds = 3.0;
        tone.startSilence = 1.0;  // silent first second, then a tone in bin 40
        tone.frequency = binFrequency(40);
        ASSERT_TRUE(writeToneOgg(path, tone));
    }
    void TearDown() override
    {
        track.close();
        if (!path.empty())
            std::remove(path.c_str());
    }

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
    sleepMs(SETTLE_MS);
    const uint32_t first = track.positionBytes();
    EXPECT_EQ(first % 4, 0u) << "positions are whole stereo frames";
    expectFollowsClock(seconds(first), 0.0, sincePlay.seconds(), PLAYING);
    sleepMs(300);
    const uint32_t second = track.positionBytes();
    expectFollowsClock(seconds(second), 0.0, sincePlay.seconds(), PLAYING);
    EXPECT_GT(second, first);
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
    EXPECT_LE(seconds(right), 1.5 + sinceSeek.seconds() + PLAYING.ahead);
    sleepMs(SETTLE_MS);
    const uint32_t later = track.positionBytes();
    expectFollowsClock(seconds(later), 1.5, sinceSeek.seconds(), PLAYING);

    // Back to before the start: the start.
    EXPECT_EQ(track.seekTo(-3.0f), 0u);
    EXPECT_LT(seconds(track.positionBytes()), 0.1);

    // Past the end: the end, where the time then stays.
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
    EXPECT_EQ(loudestBin(spectrum), 40);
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
    sleepMs(SETTLE_MS);
    EXPECT_GT(track.positionBytes(), 0u);
}

TEST_F(MusicTrackTest, WithoutAMusicFileTheClockRunsOn)
{
    const std::string missing = testing::TempDir() + "no_such_music.ogg";
    testing::internal::CaptureStderr();
    track.open(missing.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said only once start-up has succeeded";
    testing::internal::CaptureStderr();
    track.sayNotices();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(missing + ": "), std::string::npos)
        << "the missing file is named";
    EXPECT_TRUE(track.isOpen());
    EXPECT_FALSE(track.hasMusic());
    EXPECT_EQ(track.positionBytes(), 0u);
    const Stopwatch sincePlay;
    track.play();
    sleepMs(SETTLE_MS);
    const double position = seconds(track.positionBytes());
    expectFollowsClock(position, 0.0, sincePlay.seconds(), SILENT);

    // Seeks move the clock; there is no end to clamp at, but the start still holds.
    const Stopwatch sinceSeek;
    EXPECT_EQ(track.seekTo(100.0f), 100u * BYTES_PER_SECOND);
    sleepMs(SETTLE_MS);
    const double afterSeek = seconds(track.positionBytes());
    expectFollowsClock(afterSeek, 100.0, sinceSeek.seconds(), SILENT);
    EXPECT_EQ(track.seekTo(-5.0f), 0u);
    EXPECT_LT(seconds(track.positionBytes()), 0.1);
    float spectrum[SPECTRUM_SIZE];
    std::fill(spectrum, spectrum + SPECTRUM_SIZE, 1.0f);
    track.fetchSpectrum(spectrum);
    EXPECT_EQ(*std::max_element(spectrum, spectrum + SPECTRUM_SIZE), 0.0f);
}

TEST_F(MusicTrackTest, AnUndecodableFilePlaysSilently)
{
    const std::string broken = testing::TempDir() + "music_track_broken.ogg";
    std::ofstream(broken) << "not music";
    testing::internal::CaptureStderr();
    track.open(broken.c_str());
    track.sayNotices();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find(broken + ": "), said.rfind(broken)) << "one line naming the file: " << said;
    EXPECT_NE(said.find("silent"), std::string::npos) << said;
    EXPECT_TRUE(track.isOpen());
    EXPECT_FALSE(track.hasMusic());
    track.play();
    sleepMs(SETTLE_MS);
    EXPECT_GT(track.positionBytes(), 0u);
}

}  // namespace
