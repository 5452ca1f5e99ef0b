// The generator's noise: with a period, every function repeats exactly after that many cells
// on each axis, which is what makes the textures meet themselves where the scenes wrap them;
// without one it does not. Ramps hit their stops and clamp outside them.
#include "tools/assets/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace assets;

TEST(AssetNoise, PeriodicFunctionsRepeatAfterTheirPeriod)
{
    const Period period{3, 5};
    const float points[][2] = {{0.0f, 0.0f}, {0.37f, 1.8f}, {2.9f, 4.95f}, {1.5f, 0.25f}};
    for (const auto& p : points) {
        float x = p[0], y = p[1];
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_NEAR(valueNoise(x + 3, y, period, 9), valueNoise(x, y, period, 9), 1e-5f);
        EXPECT_NEAR(valueNoise(x, y + 5, period, 9), valueNoise(x, y, period, 9), 1e-5f);
        // Every octave doubles frequency and period alike, so the sum keeps the first period.
        EXPECT_NEAR(fbm(x + 3, y + 5, period, 5, 0.5f, 11), fbm(x, y, period, 5, 0.5f, 11), 1e-5f);
        CellDistances a = cellular(x + 4, y - 4, 4, 17), b = cellular(x, y, 4, 17);
        EXPECT_NEAR(a.nearest, b.nearest, 1e-4f);
        EXPECT_NEAR(a.second, b.second, 1e-4f);
    }
}

TEST(AssetNoise, WithoutPeriodTheNoiseDoesNotRepeat)
{
    int differing = 0;
    for (int i = 0; i < 20; ++i) {
        float x = 0.3f + i * 0.7f, y = 0.6f + i * 0.45f;
        differing += std::fabs(valueNoise(x + 3, y, {}, 9) - valueNoise(x, y, {}, 9)) > 1e-3f;
    }
    EXPECT_GT(differing, 15);
}

TEST(AssetNoise, ValuesStayInRangeAndRepeatForTheSameSeed)
{
    for (int i = 0; i < 500; ++i) {
        float x = i * 0.173f, y = i * 0.291f;
        float v = fbm(x, y, {8, 8}, 6, 0.55f, 21);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_EQ(v, fbm(x, y, {8, 8}, 6, 0.55f, 21));
    }
    Random a(5), b(5);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.next(), b.next());
}

TEST(AssetNoise, RampHitsItsStopsAndClampsOutside)
{
    const Ramp ramp{{{0.2f, hexColour(0x000000)}, {0.6f, hexColour(0xFF8000)}, {1.0f, hexColour(0xFFFFFF)}}};
    EXPECT_FLOAT_EQ(ramp.at(0.0f).r, 0.0f);
    EXPECT_FLOAT_EQ(ramp.at(0.6f).r, 1.0f);
    EXPECT_NEAR(ramp.at(0.6f).g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(ramp.at(0.4f).r, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(ramp.at(2.0f).b, 1.0f);
}

}  // namespace
