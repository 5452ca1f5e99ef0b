// The wasm-only replacements: the truncating conversion must give x86's results lane by lane,
// including the "integer indefinite" INT_MIN for NaN and out-of-range values, and the canvas
// packer the page's R, G, B, A bytes for every pixel, in groups of four and in the tail.
#include "core/sse2_intrinsics.h"
#include "platform/web/display_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct TruncationCase {
    float value;
    int32_t expected;
};

const TruncationCase TRUNCATIONS[] = {
    {0.0f, 0},
    {-0.0f, 0},
    {0.99f, 0},
    {-0.99f, 0},
    {1.5f, 1},
    {-1.5f, -1},
    {-7.75f, -7},
    {123456.75f, 123456},
    {2147483520.0f, 2147483520},  // the largest float below 2^31
    {2147483648.0f, INT_MIN},     // 2^31 does not fit
    {-2147483648.0f, INT_MIN},    // −2^31 fits, and is INT_MIN itself
    {-2147483904.0f, INT_MIN},    // the next float below −2^31
    {1e10f, INT_MIN},
    {-1e10f, INT_MIN},
    {std::numeric_limits<float>::infinity(), INT_MIN},
    {-std::numeric_limits<float>::infinity(), INT_MIN},
    {std::numeric_limits<float>::quiet_NaN(), INT_MIN},
    {-std::numeric_limits<float>::quiet_NaN(), INT_MIN},
};

TEST(Sse2OnWasm, TruncationGivesTheX86ResultInEveryLane)
{
    // Each case in each of the four lanes, beside other cases.
    const int count = static_cast<int>(std::size(TRUNCATIONS));
    for (int first = 0; first < count; ++first) {
        alignas(16) float values[4];
        alignas(16) int32_t results[4];
        for (int lane = 0; lane < 4; ++lane)
            values[lane] = TRUNCATIONS[(first + lane) % count].value;
        _mm_store_si128(reinterpret_cast<__m128i*>(results), _mm_cvttps_epi32(_mm_load_ps(values)));
        for (int lane = 0; lane < 4; ++lane) {
            const TruncationCase& c = TRUNCATIONS[(first + lane) % count];
            EXPECT_EQ(results[lane], c.expected) << c.value << " in lane " << lane;
        }
    }
}

TEST(Sse2OnWasm, TruncationMatchesTheScalarCastInsideTheRange)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-3e9f, 3e9f);
    for (int i = 0; i < 20000; ++i) {
        const float value = i % 2 ? spread(random) : spread(random) / 1e6f;
        const int32_t expected =
            value >= -2147483648.0f && value < 2147483648.0f ? static_cast<int32_t>(value) : INT_MIN;
        EXPECT_EQ(_mm_cvtsi128_si32(_mm_cvttps_epi32(_mm_set1_ps(value))), expected) << value;
    }
}

TEST(Sse2OnWasm, CanvasRowsAreRedGreenBlueOpaqueBytes)
{
    std::mt19937 random(11);
    for (int count : {0, 1, 3, 4, 5, 8, 13, 640}) {
        std::vector<uint32_t> source(count);
        for (uint32_t& pixel : source)
            pixel = random();  // the top byte must not reach the alpha
        // One guard word past the end must stay as it was.
        std::vector<uint32_t> destination(count + 1, 0x5A5A5A5Au);
        packRowCanvas(source.data(), destination.data(), count);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(destination.data());
        for (int i = 0; i < count; ++i) {
            const uint32_t p = source[i];
            const uint8_t expected[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 0xFF};
            ASSERT_EQ(std::memcmp(bytes + 4 * i, expected, 4), 0) << "pixel " << i << " of " << count;
        }
        EXPECT_EQ(destination[count], 0x5A5A5A5Au) << count;
    }
}

}  // namespace
