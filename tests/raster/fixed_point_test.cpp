// MulDiv rounding and failure rules, fixedMul, the wrapped stepping helpers and the slope quotients.
#include "raster/fixed_point.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {7, 1, 2, 4},
        {-7, 1, 2, -4},
        {7, -1, 2, -4},
        {-7, -1, 2, 4},  // halves outward
        {7, 1, -2, -4},
        {-7, 1, -2, 4},  // negative divisor
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {-5, 1, 3, -2},
        {-4, 1, 3, -1},  // nearest
        {0, -5, 3, 0},
        {65536, 65536, 65536, 65536},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // 64-bit intermediate
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, 1, -1, -1},  // 2^31 does not fit
        {INT_MAX, 2, 1, -1},
        {123, 456, 0, -1},  // division by 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << " × " << c.b << " / " << c.c;
}

TEST(FixedMul, MultipliesSixteenSixteenValues)
{
    EXPECT_EQ(fixedMul(0x18000, 0x18000), 0x24000);  // 1.5 × 1.5 = 2.25
    EXPECT_EQ(fixedMul(-0x18000, 0x18000), -0x24000);
    EXPECT_EQ(fixedMul(1, 0x8000), 1);  // 0.5 of the last bit rounds up
    EXPECT_EQ(fixedMul(-1, 0x8000), -1);
    EXPECT_EQ(fixedMul(0x7FFF0000, 0x20000), -1);  // overflow
}

TEST(FixedPoint, SteppingHelpersWrapLikeRepeatedAdditions)
{
    EXPECT_EQ(toFixed(-3), -3 * 65536);
    EXPECT_EQ(toFixed(40000), static_cast<int32_t>(40000u << 16));
    int32_t running = toFixed(-7);
    const int32_t step = 0x7345678;
    for (int i = 0; i < 1000; ++i)
        running = wrapAdd(running, step);
    EXPECT_EQ(stepBy(toFixed(-7), step, 1000), running);
    EXPECT_EQ(fixedSlope(toFixed(10), 4), 163840);
    EXPECT_EQ(fixedSlope(toFixed(-10), 4), -163840);
    EXPECT_EQ(fixedSlope(-10, 4), -2);  // toward zero
    EXPECT_EQ(fixedSlope(123, 0), 0);
    EXPECT_EQ(fixedSlope(INT_MIN, -1), INT_MIN);
}

// The reciprocal path must give the division's quotient for every small divisor, at the
// numerators where truncation is decided (exact multiples and their neighbours, both signs) and
// at the ends of the int range; divisors around the table's limit and negative ones divide.
TEST(FixedPoint, SlopeQuotientsMatchTheDivisionForEveryDivisor)
{
    std::mt19937 random(9);
    for (int64_t steps = -3; steps <= SMALL_DIVISOR_LIMIT + 3; ++steps) {
        if (steps == 0)
            continue;
        std::vector<int32_t> numerators = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -1, 0, 1};
        for (int64_t k : {int64_t(1), int64_t(2), int64_t(7), int64_t(65535), int64_t(65536) * 255,
                          (int64_t(INT_MAX) / steps) * (steps > 0 ? 1 : -1)}) {
            for (int64_t delta = -1; delta <= 1; ++delta) {
                for (int64_t sign : {int64_t(1), int64_t(-1)}) {
                    const int64_t n = sign * k * steps + delta;
                    if (n >= INT_MIN && n <= INT_MAX)
                        numerators.push_back(static_cast<int32_t>(n));
                }
            }
        }
        for (int i = 0; i < 64; ++i)
            numerators.push_back(static_cast<int32_t>(random()));
        for (int32_t n : numerators)
            ASSERT_EQ(fixedSlope(n, steps), static_cast<int32_t>(static_cast<int64_t>(n) / steps))
                << n << " / " << steps;
    }
}

TEST(FixedPoint, IsInsideRectIsHalfOpen)
{
    EXPECT_TRUE(isInsideRect(0, 0, 320, 200));
    EXPECT_TRUE(isInsideRect(319, 199, 320, 200));
    EXPECT_FALSE(isInsideRect(320, 0, 320, 200));
    EXPECT_FALSE(isInsideRect(0, 200, 320, 200));
    EXPECT_FALSE(isInsideRect(-1, 5, 320, 200));
}

}  // namespace
