// The scenes' own state: beat windows, values held between windows, and what seeking does to them.
#include "scenes/block_cubes.h"
#include "scenes/block_opening.h"
#include "scenes/block_twister.h"
#include "scenes/final_scenes.h"

#include <gtest/gtest.h>

namespace {

TEST(OpeningFlash, LastsAQuarterSecondFromEachBeat)
{
    struct Case {
        float t;
        uint32_t colour;
    } cases[] = {
        {16.5f, 0xFFFFFF}, {16.7f, 0xFF5F5F},  // 16.599 ≤ t < 16.849
        {16.9f, 0xFFFFFF}, {17.0f, 0xFF5F5F},  // 16.989 ≤ t < 17.239
        {32.5f, 0xFF5F5F},                     // the last beat, 32.345
        {32.6f, 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(openingFlashColour(c.t), c.colour) << "t = " << c.t;
}

TEST(CubeBeats, AWindowOfATenthSecondPicksTiltKickAndModel)
{
    CubeBlockState state;
    applyCubeBeats(state, 90.35f);  // entry 8 (90.303)
    EXPECT_FLOAT_EQ(state.beatTilt, 1.6f);
    EXPECT_FLOAT_EQ(state.beatKick, 98.0f);  // 100, then the frame's decay
    EXPECT_EQ(state.cubeIndex, 2);           // 8 mod 9 = 8 → model 2

    CubeBlockState later = state;
    applyCubeBeats(later, 90.41f);  // no entry applies any more
    EXPECT_FLOAT_EQ(later.beatTilt, 1.6f);
    EXPECT_FLOAT_EQ(later.beatKick, 96.0f);
    EXPECT_EQ(later.cubeIndex, 2);

    CubeBlockState quiet;
    for (int frame = 0; frame < 80; ++frame)
        applyCubeBeats(quiet, 89.0f);
    EXPECT_FLOAT_EQ(quiet.beatKick, 0.0f);  // the kick never goes below 0
    EXPECT_EQ(quiet.cubeIndex, 1);          // the start value
}

TEST(CubeStepAngle, HeldBetweenItsWindowsAndNotResetBySeeking)
{
    cubeStepAngle = 0.0f;
    updateCubeStepAngle(181.0f);
    EXPECT_FLOAT_EQ(cubeStepAngle, 0.0f);
    updateCubeStepAngle(182.0f);
    EXPECT_FLOAT_EQ(cubeStepAngle, 1.5707964f);
    updateCubeStepAngle(183.0f);
    EXPECT_FLOAT_EQ(cubeStepAngle, 4.712389f);
    updateCubeStepAngle(184.5f);  // between windows: held
    EXPECT_FLOAT_EQ(cubeStepAngle, 4.712389f);
    updateCubeStepAngle(190.0f);
    EXPECT_FLOAT_EQ(cubeStepAngle, 4.712389f);
    updateCubeStepAngle(186.5f);
    EXPECT_FLOAT_EQ(cubeStepAngle, 3.1415927f);
    updateCubeStepAngle(190.0f);
    // Seeking from 190 s back to 184 s keeps π: no window sets it between 183.826 and 185.912.
    updateCubeStepAngle(184.0f);
    EXPECT_FLOAT_EQ(cubeStepAngle, 3.1415927f);
}

TEST(SpectrumDrop, LaterRuleWinsAndValueIsHeldOutsideTheRules)
{
    TwisterBlockState state;
    updateSpectrumDrop(state, 115.0f);
    EXPECT_EQ(state.spectrumDrop, 0);
    updateSpectrumDrop(state, 117.0f);
    EXPECT_EQ(state.spectrumDrop, 37);   // 40 − 0.05 × 60
    updateSpectrumDrop(state, 118.96f);  // both windows: the second wins
    EXPECT_EQ(state.spectrumDrop, 39);
    updateSpectrumDrop(state, 122.0f);  // no rule: held
    EXPECT_EQ(state.spectrumDrop, 39);
    updateSpectrumDrop(state, 130.0f);  // negative becomes 0
    EXPECT_EQ(state.spectrumDrop, 0);
}

TEST(OctopusPlacement, EachJumpHoldsTheOtherValue)
{
    octopusLift = 0.0f;
    octopusDepth = -100.0f;
    updateOctopusPlacement(215.8f);
    EXPECT_NEAR(octopusLift, -17.5f, 1e-3f);
    EXPECT_FLOAT_EQ(octopusDepth, -100.0f);
    updateOctopusPlacement(217.7f);
    EXPECT_NEAR(octopusDepth, -140.0f, 1e-3f);
    EXPECT_NEAR(octopusLift, -17.5f, 1e-3f);  // held from its own window
    updateOctopusPlacement(230.0f);
    EXPECT_FLOAT_EQ(octopusLift, 0.0f);
    EXPECT_FLOAT_EQ(octopusDepth, -100.0f);
}

}  // namespace
