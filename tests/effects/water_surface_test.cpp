// The water ripple's vector passes (each table this machine runs) against the scalar ones: the same words for random fields (upper
// bytes set, which must be ignored), widths that leave a tail after the groups of four, shades
// on both sides of the saturating range, and textures shorter than the image.
#include "effects/water_surface.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

struct Size {
    int w, h;
};

// Tall ones let a displacement of 199 rows land inside the texture.
const Size SIZES[] = {{320, 200}, {7, 5}, {13, 9}, {323, 11}, {4, 4}, {6, 3}, {17, 450}};

// The vector tables this build and CPU must offer, each checked to be there.
std::vector<std::pair<SimdLevel, const WaterSurfaceKernels*>> vectorTables()
{
    return expectedVectorTables(waterSurfaceKernelsFor);
}

const WaterSurfaceKernels& scalar = SCALAR_WATER_SURFACE_KERNELS;

TEST(WaterSurfacePaths, VectorWaveStepMatchesThePlainOne)
{
    std::mt19937 random(21);
    for (const auto& [level, kernels] : vectorTables())
        for (const Size& size : SIZES) {
            const size_t count = static_cast<size_t>(size.w * size.h);
            std::vector<uint32_t> current(count), older(count);
            for (uint32_t& p : current)
                p = random();
            for (uint32_t& p : older)
                p = random();
            std::vector<uint32_t> plain = older, vector = older;
            scalar.stepWaves(current.data(), plain.data(), size.w, size.h);
            kernels->stepWaves(current.data(), vector.data(), size.w, size.h);
            EXPECT_EQ(plain, vector) << simdLevelName(level) << " " << size.w << " × " << size.h;
        }
}

// Steep slopes both ways: heights 0 and 255 side by side give every clamp its corner.
TEST(WaterSurfacePaths, VectorRenderMatchesThePlainOne)
{
    std::mt19937 random(22);
    for (const auto& [level, kernels] : vectorTables())
        for (const Size& size : SIZES)
            for (int shade : {-100000, -257, -256, -3, 0, 1, 2, 4, 255, 256, 300, 100000})
                for (bool steep : {false, true})
                    for (int shortBy : {0, 1, 500}) {
                        const size_t count = static_cast<size_t>(size.w * size.h);
                        std::vector<uint32_t> current(count);
                        for (uint32_t& p : current)
                            p = steep ? (random() & 1 ? 0xFFFFFFFFu : 0xABCDEF00u) : random();
                        const int textureCount = std::max(1, static_cast<int>(count) - shortBy);
                        std::vector<uint32_t> texture(static_cast<size_t>(textureCount));
                        for (uint32_t& p : texture)
                            p = random();
                        std::vector<uint32_t> plain(count, 0xDEADBEEF), vector(count, 0xDEADBEEF);
                        scalar.renderSurface(current.data(), texture.data(), textureCount, plain.data(), size.w, size.h,
                                             shade);
                        kernels->renderSurface(current.data(), texture.data(), textureCount, vector.data(), size.w,
                                               size.h, shade);
                        ASSERT_EQ(plain, vector)
                            << simdLevelName(level) << " " << size.w << " × " << size.h << " shade " << shade
                            << " steep " << steep << " texture short by " << shortBy;
                    }
}

}  // namespace
