// The whole presentation, built from the generated data in the run folder, drawn at chosen
// times: the frames the timeline promises at its turning points.
#include "3d/object3d.h"
#include "core/frame_geometry.h"
#include "core/portable_math.h"
#include "core/offline_clock.h"
#include "scenes/frame_sets.h"
#include "presentation_once.h"
#include "scenes/script_state.h"
#include "scenes/timeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Presentation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(buildPresentationOnce()) << "the generated data is missing from " << SABLEWIND_RUN_DIR;
    }

    // Runs the timeline for t and returns the frame's 320 × 200 result.
    const uint32_t* frameAt(float t)
    {
        clock.setSeconds(t);
        runTimeline(t, clock);
        return outputSet.canvas.pixels;
    }

    static bool everyPixelIs(const uint32_t* frame, uint32_t colour, int* firstOther = nullptr)
    {
        for (int i = 0; i < FRAME_PIXEL_COUNT; ++i)
            if (frame[i] != colour) {
                if (firstOther)
                    *firstOther = i;
                return false;
            }
        return true;
    }

    OfflineClock clock;
};

TEST_F(Presentation, DuneBlockStartsWithABlackFrame)
{
    int other = -1;
    EXPECT_TRUE(everyPixelIs(frameAt(32.5f), 0x000000, &other)) << "pixel " << other;
}

TEST_F(Presentation, TowerSceneStartsWhite)
{
    frameAt(163.9f);
    int other = -1;
    // Full weight of the white plate: 255/256 of white in every channel.
    EXPECT_TRUE(everyPixelIs(frameAt(164.0f), 0xFEFEFE, &other)) << "pixel " << other;
}

TEST_F(Presentation, PictureIsBlackFromTheEndOfTheFinalFade)
{
    for (float t : {285.2f, 286.0f, 300.0f}) {
        int other = -1;
        EXPECT_TRUE(everyPixelIs(frameAt(t), 0x000000, &other)) << "t = " << t << ", pixel " << other;
    }
    // Still a picture at 281 s.
    EXPECT_FALSE(everyPixelIs(frameAt(281.0f), 0x000000));
}

TEST_F(Presentation, ExcessModelTakesOverFromDolvekAt24692)
{
    dolvekObject.renderMode = 7;
    excessObject.renderMode = 7;
    frameAt(24.69f);
    EXPECT_TRUE(dolvekObject.renderMode == 1 || dolvekObject.renderMode == 2);
    EXPECT_EQ(excessObject.renderMode, 7);
    // The float nearest 24.692 lies just below the bound; the next one is past it.
    dolvekObject.renderMode = 7;
    frameAt(24.692f);
    EXPECT_TRUE(dolvekObject.renderMode == 1 || dolvekObject.renderMode == 2);
    dolvekObject.renderMode = 7;
    excessObject.renderMode = 7;
    frameAt(std::nextafter(24.692f, 100.0f));
    EXPECT_EQ(dolvekObject.renderMode, 7);
    EXPECT_TRUE(excessObject.renderMode == 1 || excessObject.renderMode == 2);
}

TEST_F(Presentation, EveryBlockDrawsSomething)
{
    for (float t : {10.0f, 60.0f, 100.0f, 130.0f, 150.0f, 170.0f, 190.0f, 205.0f, 230.0f, 270.0f}) {
        frameAt(t);
        EXPECT_FALSE(everyPixelIs(frameAt(t + 0.05f), 0x000000)) << "t = " << t;
    }
}

// The scenes take sine and cosine in double precision and round once, as their formulas say.
// Each time below is one where the float overloads (or float constants) give another value.
TEST_F(Presentation, SceneFormulasAreEvaluatedInDoublePrecision)
{
    {
        const float t = 164.000198f;  // tower: the sphere's depth
        frameAt(t);
        const float z = static_cast<float>(-150 - 100 * (t - 164) + 100 * portable::sin(static_cast<double>(t)));
        EXPECT_EQ(spikeSphereObject.position.z, z);
    }
    {
        const float t = 213.000046f;  // octopus: the turn uses the double constants 0.6, 0.7, 0.4
        frameAt(t);
        EXPECT_EQ(octopusObject.angles.x, static_cast<float>(0.6 * (t - 1)));
        EXPECT_EQ(octopusObject.angles.y, static_cast<float>(0.7 * (t - 1)));
        EXPECT_EQ(octopusObject.angles.z, static_cast<float>(0.4 * (t - 1)));
    }
    {
        const float t = 213.628067f;  // octopus: 32 × cos t lies just at a whole number
        frameAt(t);
        const double time = t;
        const uint32_t colour = (uint32_t(int(32 * portable::cos(time)) + 192) << 16) | 0xC300u |
                                uint32_t(int(32 * portable::sin(time)) + 127);
        EXPECT_EQ(octopusObject.baseColour, colour);
    }
    for (float t : {262.500092f, 262.500214f}) {  // rain: the cylinder's tilt and depth
        frameAt(t);
        const double time = t;
        EXPECT_EQ(cylinderObject.angles.z, static_cast<float>(0.11 * portable::sin(time))) << "t = " << t;
        EXPECT_EQ(cylinderObject.position.z, static_cast<float>(8 * portable::sin(time) - 75)) << "t = " << t;
    }
}

}  // namespace
