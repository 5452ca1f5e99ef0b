// Linear resampling: where each output frame falls between two source frames, how many frames
// come out, the rounding of one interpolated sample, and a whole buffer done that way.
#include "music/music_resampling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MusicResampling, InterpolatesBetweenNeighbours)
{
    const std::vector<int16_t> in = {0, 100, 1000, -100, 2000, 300};
    EXPECT_EQ(resampleStereo(in, 44100, 44100), in);
    const std::vector<int16_t> doubled = resampleStereo(in, 22050, 44100);
    ASSERT_EQ(doubled.size(), 12u);
    const std::vector<int16_t> expected = {0, 100, 500, 0, 1000, -100, 1500, 100, 2000, 300, 2000, 300};
    EXPECT_EQ(doubled, expected);
}

TEST(MusicResampling, OutputFramesFallBetweenTheTwoSourceFramesAroundThem)
{
    // Half a source frame a step: frame 3 lies halfway between source frames 1 and 2.
    const ResamplePoint middle = resamplePoint(3, 0.5, 4);
    EXPECT_EQ(middle.left, 1u);
    EXPECT_EQ(middle.weight, 0.5);
    // Past the last pair, the point stays on it and takes the last frame whole.
    const ResamplePoint past = resamplePoint(7, 0.5, 4);
    EXPECT_EQ(past.left, 2u);
    EXPECT_EQ(past.weight, 1.0);
    // Two source frames a step (88.2 kHz down to 44.1 kHz): frame 5 is source frame 10 itself.
    const ResamplePoint exact = resamplePoint(5, 2.0, 20);
    EXPECT_EQ(exact.left, 10u);
    EXPECT_EQ(exact.weight, 0.0);
}

TEST(MusicResampling, FrameCountsScaleByTheRates)
{
    EXPECT_EQ(resampledFrameCount(48000, 48000, 44100), 44100u);
    EXPECT_EQ(resampledFrameCount(1000, 22050, 44100), 2000u);
    EXPECT_EQ(resampledFrameCount(5000, 44100, 44100), 5000u);
    EXPECT_EQ(resampledFrameCount(1, 22050, 44100), 1u);  // one frame has nothing to interpolate
}

TEST(MusicResampling, ASampleRoundsToTheNearestHalvesAwayFromZero)
{
    EXPECT_EQ(interpolateSample(0, 3, 0.5), 2);
    EXPECT_EQ(interpolateSample(0, -3, 0.5), -2);
    EXPECT_EQ(interpolateSample(-32768, 32767, 0.0), -32768);
    EXPECT_EQ(interpolateSample(-32768, 32767, 1.0), 32767);
    EXPECT_EQ(interpolateSample(100, 200, 0.26), 126);
}

}  // namespace
