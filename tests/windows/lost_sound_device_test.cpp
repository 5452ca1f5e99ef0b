// A sound device that goes away while it plays: waveOut calls that start failing, and a device
// that stops handing blocks back. The output must call itself lost, write nothing more, and the
// music track must go on from the position reached on the wall clock, saying so once. The real
// waveOut device (a PulseAudio sink under Wine) plays until the stand-in table turns it bad.
#include "faulty_wave_out.h"
#include "platform/shell/music_track.h"
#include "platform/win/wave_output.h"
#include "tests/music/ogg_test_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr uint32_t BYTES_PER_SECOND = 176400;
constexpr int BLOCK_FRAMES = 1024;
constexpr int BLOCK_COUNT = 8;
const char* const LOST_LINE =
    "sablewind: the sound device was lost; the presentation goes on silent on the wall clock\n";

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double seconds(uint32_t bytes)
{
    return bytes / static_cast<double>(BYTES_PER_SECOND);
}

struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

// Polls until done holds or the wall time runs out; true when it held.
template <typename Done> bool waitFor(double limitSeconds, Done done)
{
    const Stopwatch waited;
    while (!done()) {
        if (waited.seconds() > limitSeconds)
            return false;
        sleepMs(10);
    }
    return true;
}

void countBlock(void* blocks, int16_t* out, int frames)
{
    std::fill(out, out + frames * 2, int16_t{0});
    ++*static_cast<std::atomic<int>*>(blocks);
}

class LostSoundDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The stand-in passes every call on to a real device until a fault is set.
        ASSERT_GT(waveOutGetNumDevs(), 0u) << "no sound output device: these tests play on one (under Wine, "
                                              "scripts/test-windows.sh gives them a PulseAudio null sink)";
        setWaveOutFault(WaveOutFault::NONE);
        waveOutCalls = faultyWaveOutCalls();
    }
    void TearDown() override
    {
        setWaveOutFault(WaveOutFault::NONE);
        waveOutCalls = systemWaveOutCalls();
    }
};

struct OutputFaultCase {
    const char* name;
    WaveOutFault fault;
    MMRESULT code;
};

// Each way the device says it is gone, set while the output plays: lost within a few feeder
// rounds, and no block is filled after that.
TEST_F(LostSoundDeviceTest, FailingCallsMarkTheOutputLost)
{
    const OutputFaultCase cases[] = {
        {"write: no driver", WaveOutFault::FAILING_WRITE, MMSYSERR_NODRIVER},
        {"write: invalid handle", WaveOutFault::FAILING_WRITE, MMSYSERR_INVALHANDLE},
        {"write: error", WaveOutFault::FAILING_WRITE, MMSYSERR_ERROR},
        {"position: no driver", WaveOutFault::FAILING_POSITION, MMSYSERR_NODRIVER},
        {"position: invalid handle", WaveOutFault::FAILING_POSITION, MMSYSERR_INVALHANDLE},
        {"position: error", WaveOutFault::FAILING_POSITION, MMSYSERR_ERROR},
    };
    for (const OutputFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        setWaveOutFault(WaveOutFault::NONE);
        std::atomic<int> blocks{0};
        WaveOutput output;
        unsigned error = 0;
        ASSERT_TRUE(output.open(BLOCK_FRAMES, BLOCK_COUNT, countBlock, &blocks, &error)) << error;
        {
            std::lock_guard<std::mutex> guard(output.lock);
            output.startLocked();
        }
        EXPECT_TRUE(waitFor(5.0, [&] { return blocks.load() > BLOCK_COUNT; }))
            << "the device was playing and handing blocks back";
        EXPECT_FALSE(output.lost());

        setWaveOutFault(c.fault, c.code);
        EXPECT_TRUE(waitFor(1.0, [&] { return output.lost(); }));
        const int filledWhenLost = blocks.load();
        sleepMs(200);  // a few feeder rounds, each of which would fill a block
        EXPECT_EQ(blocks.load(), filledWhenLost) << "nothing is written to a lost device";
        const Stopwatch closing;
        output.close();
        EXPECT_LT(closing.seconds(), 1.0);
    }
}

// A healthy device is never taken for a stalled one, however long it plays: here half as long
// again as the stall limit.
TEST_F(LostSoundDeviceTest, AHealthyDeviceIsNotLost)
{
    std::atomic<int> blocks{0};
    WaveOutput output;
    unsigned error = 0;
    ASSERT_TRUE(output.open(BLOCK_FRAMES, BLOCK_COUNT, countBlock, &blocks, &error)) << error;
    {
        std::lock_guard<std::mutex> guard(output.lock);
        output.startLocked();
    }
    sleepMs(3000);
    EXPECT_FALSE(output.lost());
    EXPECT_GT(blocks.load(), 2 * BLOCK_COUNT);
}

// Stillness counts only while the feeder watches: a feeder kept from running (the machine
// asleep or starved; here its lock held) longer than the stall limit does not come back to a
// verdict of lost, but watches the full limit again.
TEST_F(LostSoundDeviceTest, TimeTheFeederMissedIsNotCountedAsAStall)
{
    std::atomic<int> blocks{0};
    WaveOutput output;
    unsigned error = 0;
    ASSERT_TRUE(output.open(BLOCK_FRAMES, BLOCK_COUNT, countBlock, &blocks, &error)) << error;
    {
        std::lock_guard<std::mutex> guard(output.lock);
        output.startLocked();
    }
    ASSERT_TRUE(waitFor(5.0, [&] { return blocks.load() > BLOCK_COUNT; })) << "the device never played";
    setWaveOutFault(WaveOutFault::STALLED);
    sleepMs(500);  // what the device held comes back, is refilled and kept
    {
        std::lock_guard<std::mutex> guard(output.lock);
        sleepMs(static_cast<int>(WaveOutput::STALL_SECONDS * 1000) + 500);
    }
    const Stopwatch sinceBack;
    sleepMs(1000);
    EXPECT_FALSE(output.lost()) << "the missed time was counted";
    EXPECT_TRUE(waitFor(WaveOutput::STALL_SECONDS + 0.5, [&] { return output.lost(); }));
    EXPECT_GE(sinceBack.seconds(), WaveOutput::STALL_SECONDS);
}

// A device that cannot prepare its blocks does not open; the track says there is no device.
TEST_F(LostSoundDeviceTest, AFailedPrepareFailsTheOpen)
{
    setWaveOutFault(WaveOutFault::FAILING_PREPARE, MMSYSERR_NODRIVER);
    std::atomic<int> blocks{0};
    WaveOutput output;
    unsigned error = 0;
    EXPECT_FALSE(output.open(BLOCK_FRAMES, BLOCK_COUNT, countBlock, &blocks, &error));
    EXPECT_EQ(error, static_cast<unsigned>(MMSYSERR_NODRIVER));
    EXPECT_FALSE(output.isOpen());

    MusicTrack track;
    const std::string missing = testing::TempDir() + "lost_device_no_music.ogg";
    testing::internal::CaptureStderr();
    track.open(missing.c_str());
    track.sayNotices();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("sablewind: no sound device (error 6); the presentation plays silent"), std::string::npos)
        << said;
    EXPECT_TRUE(track.onWallClock());
    track.close();
}

struct TrackFaultCase {
    const char* name;
    WaveOutFault fault;
    double detectWithin;  // seconds from the fault to the wall clock
};

class LostDeviceTrackTest : public LostSoundDeviceTest {
protected:
    void SetUp() override
    {
        LostSoundDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        path = testing::TempDir() + "lost_device_tone.ogg";
        ToneFile tone;
        tone.seconds = 12.0;  // long enough that the end of the music never stops the clock
        tone.frequency = binFrequency(40);
        ASSERT_TRUE(writeToneOgg(path, tone));
    }
    void TearDown() override
    {
        LostSoundDeviceTest::TearDown();
        if (!path.empty())
            std::remove(path.c_str());
    }
    std::string path;
};

// The track goes over to the wall clock from where the sound had got to, says one line, and
// its seeks still work; the tape stop is not waited for on a device that is gone.
TEST_F(LostDeviceTrackTest, ALostDeviceLeavesTheTrackOnTheWallClock)
{
    const TrackFaultCase cases[] = {
        {"the device's calls fail", WaveOutFault::GONE, 0.5},
        {"the device stops handing blocks back", WaveOutFault::STALLED, WaveOutput::STALL_SECONDS + 1.0},
    };
    for (const TrackFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        setWaveOutFault(WaveOutFault::NONE);
        MusicTrack track;
        track.open(path.c_str());
        ASSERT_TRUE(track.hasMusic());
        ASSERT_FALSE(track.onWallClock());
        track.play();
        ASSERT_TRUE(waitFor(5.0, [&] { return track.positionBytes() > BYTES_PER_SECOND / 2; }))
            << "the device was playing";
        const double before = seconds(track.positionBytes());

        testing::internal::CaptureStderr();
        const Stopwatch sinceFault;
        setWaveOutFault(c.fault);
        const bool switched = waitFor(c.detectWithin, [&] {
            track.positionBytes();  // the frame loop's reading is where a loss is noticed
            return track.onWallClock();
        });
        const double atSwitch = seconds(track.positionBytes());
        const double faultToSwitch = sinceFault.seconds();
        EXPECT_TRUE(switched) << "still on the device's clock " << faultToSwitch << " s after the fault";
        EXPECT_GE(atSwitch, before);
        EXPECT_LE(atSwitch, before + faultToSwitch + 0.02) << "the wall clock starts from the position reached";

        // From there the wall clock runs, and seeks move it.
        const Stopwatch sinceSwitch;
        sleepMs(500);
        const double later = seconds(track.positionBytes());
        EXPECT_GE(later, atSwitch + 0.5 - 0.02);
        EXPECT_LE(later, atSwitch + sinceSwitch.seconds() + 0.02);
        const Stopwatch sinceSeek;
        EXPECT_EQ(track.seekTo(6.0f), 6u * BYTES_PER_SECOND);
        sleepMs(300);
        const double afterSeek = seconds(track.positionBytes());
        EXPECT_GE(afterSeek, 6.0 + 0.3 - 0.02);
        EXPECT_LE(afterSeek, 6.0 + sinceSeek.seconds() + 0.02);

        const Stopwatch closing;
        track.close();
        EXPECT_LT(closing.seconds(), 1.0) << "no tape stop on a lost device";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), LOST_LINE) << "one line, once";
    }
}

}  // namespace
