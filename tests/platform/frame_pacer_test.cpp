// The live loop's pacing, run on a simulated clock: the loop draws for a given time, presents
// (through a display that waits for the retrace, or not) and sleeps what the pacer says.
#include "platform/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Loop {
    int refreshRate;      // what the display mode says; 0 when it does not
    bool retraceClaimed;  // the display says its present waits for the retrace
    bool retraceReal;     // and it really does
    double drawSeconds;   // one frame's drawing
};

struct PacedRun {
    std::vector<double> presents;  // times of the presents
    double slept = 0.0;
};

// Presents over the simulated seconds; hitchAt > 0 makes the frame drawn then take hitch seconds.
PacedRun simulate(const Loop& loop, double seconds, double hitchAt = 0.0, double hitch = 0.0)
{
    const double refresh = 1.0 / (loop.refreshRate > 0 ? loop.refreshRate : 60);
    FramePacer pacer;
    PacedRun run;
    double now = 1000.0;  // an arbitrary start on the steady clock
    const double end = now + seconds;
    bool hitched = false;
    while (now < end) {
        now += loop.drawSeconds;
        if (hitchAt > 0.0 && !hitched && now >= 1000.0 + hitchAt) {
            now += hitch;
            hitched = true;
        }
        if (loop.retraceClaimed && loop.retraceReal)
            now = std::ceil(now / refresh) * refresh;
        run.presents.push_back(now);
        const double delay = pacer.delayAfterPresent(now, loop.refreshRate, loop.retraceClaimed);
        EXPECT_GE(delay, 0.0);
        run.slept += delay;
        now += delay;
    }
    return run;
}

TEST(FramePacer, OneFramePerRefreshWhateverTheDisplayDoes)
{
    const struct {
        const char* what;
        Loop loop;
        double framesPerSecond;
    } cases[] = {
        {"window surface at 60 Hz", {60, false, false, 0.001}, 60},
        {"rate unknown: 60 Hz", {0, false, false, 0.001}, 60},
        {"window surface at 75 Hz", {75, false, false, 0.002}, 75},
        {"drawing slower than the refresh", {60, false, false, 0.025}, 40},
        {"real retrace wait", {60, true, true, 0.001}, 60},
        {"claimed retrace that does not wait", {60, true, false, 0.001}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double seconds = 20.0;
        const PacedRun run = simulate(c.loop, seconds);
        // The claimed wait is believed for its first second.
        const double allowance = c.loop.retraceClaimed && !c.loop.retraceReal ? 1.0 / c.loop.drawSeconds : 2.0;
        EXPECT_NEAR(run.presents.size(), c.framesPerSecond * seconds, allowance);
    }
}

TEST(FramePacer, LeavesTheWaitingToADisplayThatWaitsAndToASlowLoop)
{
    EXPECT_EQ(simulate({60, true, true, 0.004}, 5.0).slept, 0.0) << "the retrace paces already";
    // Before the first frame there is no schedule yet: that one waits a whole refresh.
    EXPECT_LE(simulate({60, false, false, 0.020}, 5.0).slept, 1.0 / 60 + 1e-9) << "no refresh is left to wait for";
    EXPECT_GT(simulate({60, false, false, 0.004}, 5.0).slept, 5.0 * 0.7) << "a fast loop sleeps most of the time";
}

TEST(FramePacer, SleepsThatWakeLateAreMadeUpSoTheRateHolds)
{
    // Every third sleep wakes 20 ms late, as on a busy machine.
    FramePacer pacer;
    double now = 10.0;
    int presents = 0;
    for (int frame = 0; now < 20.0; ++frame) {
        now += 0.002;  // drawing
        ++presents;
        now += pacer.delayAfterPresent(now, 60, false) + (frame % 3 == 2 ? 0.020 : 0.0);
    }
    EXPECT_NEAR(presents, 600, 3);
}

TEST(FramePacer, ASlowFrameIsNotMadeUpForByABurst)
{
    const Loop loop{60, false, false, 0.002};
    const PacedRun run = simulate(loop, 3.0, 1.0, 0.2);
    // The frame after the slow one starts at once; from then on the refresh sets the pace again.
    int early = 0;
    for (size_t i = 1; i < run.presents.size(); ++i)
        early += run.presents[i] - run.presents[i - 1] < 1.0 / 60 - 1e-9;
    EXPECT_LE(early, 1);
    EXPECT_NEAR(run.presents.size(), 2.8 * 60, 2.0) << "the 0.2 s lost stay lost";
}

TEST(FramePacer, RestartForgetsADoubtedRetrace)
{
    FramePacer pacer;
    double now = 50.0;
    for (int i = 0; i < 1500; ++i, now += 0.001)
        pacer.delayAfterPresent(now, 60, true);
    ASSERT_TRUE(pacer.retraceDoubted);
    EXPECT_GT(pacer.delayAfterPresent(now, 60, true), 0.0);
    pacer.restart();
    EXPECT_EQ(pacer.delayAfterPresent(now + 1.0, 60, true), 0.0) << "a new display is trusted again";
}

}  // namespace
