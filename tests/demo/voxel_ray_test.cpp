// The voxel rays' two sampling paths: the SSE2 one must give exactly the plain one's heights
// (bit for bit) and tops, for cameras on either side of zero, past the map's edge, in every
// direction and with narrower coordinate masks.
#include "demo/voxel_ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct Camera {
    float x, y;
};

TEST(VoxelRay, VectorPathGivesThePlainHeightsAndTops)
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
    for (const Camera& camera : cameras)
        for (uint32_t mask : {255u, 127u, 0u})
            for (int heading = 0; heading < 16; ++heading) {
                const float angle = static_cast<float>(heading) * 0.4f;
                for (float cameraHeight : {0.0f, 90.5f, 400.0f}) {
                    const VoxelRay ray{map.data(), mask,     mask,         std::cos(angle), std::sin(angle),
                                       camera.x,   camera.y, cameraHeight, scales};
                    float plainHeights[VOXEL_SAMPLES], vectorHeights[VOXEL_SAMPLES];
                    int plainTops[VOXEL_SAMPLES], vectorTops[VOXEL_SAMPLES];
                    sampleRayPlain(ray, plainHeights, plainTops);
                    sampleRaySse2(ray, vectorHeights, vectorTops);
                    SCOPED_TRACE(testing::Message() << "camera " << camera.x << ", " << camera.y << " mask " << mask
                                                    << " heading " << heading << " height " << cameraHeight);
                    ASSERT_EQ(std::memcmp(plainHeights, vectorHeights, sizeof plainHeights), 0);
                    for (int s = 0; s < VOXEL_SAMPLES; ++s)
                        ASSERT_EQ(plainTops[s], vectorTops[s]) << s;
                }
            }
}

// Colours at coordinates on both sides of zero (negative fractions extrapolate, so channels
// leave 0 .. 255), with and without fog, from a map whose texels use all four bytes.
TEST(VoxelRay, VectorColourGivesThePlainColour)
{
    std::mt19937 random(4);
    std::vector<uint32_t> map(256 * 256);
    for (uint32_t& texel : map)
        texel = random();
    std::uniform_real_distribution<float> coordinate(-400.0f, 700.0f);
    for (uint32_t mask : {255u, 63u})
        for (float fog : {0.0f, 0.25f, 91.0f / 92.0f}) {
            const VoxelColourMap colours{map.data(), mask, mask, 0x2B3557};
            for (int i = 0; i < 4000; ++i) {
                float px = coordinate(random), py = coordinate(random);
                if (i % 5 == 0)
                    px = std::trunc(px);  // whole coordinates: zero fractions
                ASSERT_EQ(sampleColourPlain(colours, px, py, fog), sampleColourSse2(colours, px, py, fog))
                    << px << ", " << py << " fog " << fog << " mask " << mask;
            }
        }
}

TEST(VoxelRay, VectorPathOnlyWhereEveryConversionStaysInRange)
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
        EXPECT_EQ(raySse2Applies(c.x, c.y), c.applies) << c.x << ", " << c.y;
}

}  // namespace
