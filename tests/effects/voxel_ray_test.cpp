// The voxel kernels: every vector table this machine runs must give exactly the plain table's
// heights (bit for bit) and tops, for cameras on either side of zero, past the map's edge, in
// every direction and with narrower coordinate masks; the same colours and gradients.
#include "effects/voxel_ray.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// The vector tables this build and CPU must offer, each checked to be there.
std::vector<std::pair<SimdLevel, const VoxelKernels*>> vectorTables()
{
    return expectedVectorTables(voxelKernelsFor);
}

const VoxelKernels& plain = SCALAR_VOXEL_KERNELS;

struct Camera {
    float x, y;
};

TEST(VoxelRayPaths, VectorPathGivesThePlainHeightsAndTops)
{
    std::mt19937 random(3);
    std::vector<uint32_t> map(256 * 256);
    for (uint32_t& texel : map)
        texel = random();  // the masks must drop the upper bits
    float scales[VOXEL_SAMPLES];
    for (int s = 0; s < VOXEL_SAMPLES; ++s)
        scales[s] = 160.0f / (static_cast<float>(s) + 92.0f);

    const Camera cameras[] = {{0.0f, 0.0f},     {265.85f, 0.0f},  {345.9f, 12.25f},  {-0.5f, -0.75f},
                              {-300.3f, 77.7f}, {127.5f, 126.5f}, {65535.9f, -1e5f}, {1e6f, 3.0f}};
    for (const auto& [level, kernels] : vectorTables())
        for (const Camera& camera : cameras)
            for (uint32_t mask : {255u, 127u, 0u})
                for (int heading = 0; heading < 16; ++heading) {
                    const float angle = static_cast<float>(heading) * 0.4f;
                    for (float cameraHeight : {0.0f, 90.5f, 400.0f}) {
                        const VoxelRay ray{map.data(), mask,     mask,         std::cos(angle), std::sin(angle),
                                           camera.x,   camera.y, cameraHeight, scales};
                        float plainHeights[VOXEL_SAMPLES], vectorHeights[VOXEL_SAMPLES];
                        int plainTops[VOXEL_SAMPLES], vectorTops[VOXEL_SAMPLES];
                        plain.sampleRay(ray, plainHeights, plainTops);
                        kernels->sampleRay(ray, vectorHeights, vectorTops);
                        SCOPED_TRACE(testing::Message()
                                     << simdLevelName(level) << " camera " << camera.x << ", " << camera.y << " mask "
                                     << mask << " heading " << heading << " height " << cameraHeight);
                        ASSERT_EQ(std::memcmp(plainHeights, vectorHeights, sizeof plainHeights), 0);
                        for (int s = 0; s < VOXEL_SAMPLES; ++s)
                            ASSERT_EQ(plainTops[s], vectorTops[s]) << s;
                    }
                }
}

// Colours at coordinates on both sides of zero (negative fractions extrapolate, so channels
// leave 0 .. 255), with and without fog, from a map whose texels use all four bytes.
TEST(VoxelRayPaths, VectorColourGivesThePlainColour)
{
    std::mt19937 random(4);
    std::vector<uint32_t> map(256 * 256);
    for (uint32_t& texel : map)
        texel = random();
    std::uniform_real_distribution<float> coordinate(-400.0f, 700.0f);
    for (const auto& [level, kernels] : vectorTables())
        for (uint32_t mask : {255u, 63u})
            for (float fog : {0.0f, 0.25f, 91.0f / 92.0f}) {
                const VoxelColourMap colours{map.data(), mask, mask, 0x2B3557};
                for (int i = 0; i < 4000; ++i) {
                    float px = coordinate(random), py = coordinate(random);
                    if (i % 5 == 0)
                        px = std::trunc(px);  // whole coordinates: zero fractions
                    ASSERT_EQ(plain.sampleColour(colours, px, py, fog), kernels->sampleColour(colours, px, py, fog))
                        << simdLevelName(level) << " " << px << ", " << py << " fog " << fog << " mask " << mask;
                }
            }
}

TEST(VoxelRayPaths, VectorPathOnlyWhereEveryConversionStaysInRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y;
        bool applies;
    };
    const Case cases[] = {{0.0f, 0.0f, true},   {-1e6f, 1e6f, true}, {3e9f, 0.0f, false},
                          {0.0f, -3e9f, false}, {nan, 0.0f, false},  {0.0f, inf, false}};
    for (const Case& c : cases)
        EXPECT_EQ(rayVectorApplies(c.x, c.y), c.applies) << c.x << ", " << c.y;
}

// Runs down a column of a 320-wide frame between colours whose channels go up, down and stay,
// from f = 0 and from a fraction past the top of the image; the pixels between stay untouched.
TEST(VoxelRayPaths, VectorGradientGivesThePlainPixels)
{
    struct Run {
        uint32_t a, b;
        float f, step;
        int count;
    };
    const Run runs[] = {{0x000000, 0xFFFFFF, 0.0f, 1.0f / 200.0f, 200},
                        {0x2B3557, 0xC08040, 0.0f, 1.0f / 7.0f, 7},
                        {0xFF00FF, 0x00FF00, 0.3f, 1.0f / 3.0f, 2},
                        {0x123456, 0x123456, 0.0f, 0.1f, 10},
                        {0x80FF01, 0x7F00FE, 0.99f, 0.001f, 10}};
    for (const auto& [level, kernels] : vectorTables())
        for (const Run& run : runs) {
            std::vector<uint32_t> want(320 * 200, 0xDEADBEEF), got(want);
            plain.gradientRun(want.data() + 5, run.count, 320, run.a, run.b, run.f, run.step);
            kernels->gradientRun(got.data() + 5, run.count, 320, run.a, run.b, run.f, run.step);
            ASSERT_EQ(want, got) << simdLevelName(level) << " " << std::hex << run.a << " to " << run.b;
        }
}

// Hand-worked pixels of the plain gradient: the ends and a halfway truncation.
TEST(VoxelRayPaths, PlainGradientMixesEachChannel)
{
    uint32_t pixels[3] = {};
    plain.gradientRun(pixels, 3, 1, 0x00FF10, 0xFF0020, 0.0f, 0.5f);
    EXPECT_EQ(pixels[0], 0x00FF10u);
    EXPECT_EQ(pixels[1], 0x7F7F18u);  // 255 · 0.5 = 127.5 truncates to 127; (16 + 32) / 2 = 24
    EXPECT_EQ(pixels[2], 0xFF0020u);
}

}  // namespace
