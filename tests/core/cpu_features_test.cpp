// Which vector tables a build runs: x86-64 always has SSE2 and AArch64 always NEON, unless the
// build is the portable scalar one, which runs no hand-written vector path at all. The kernels'
// path tests compare every available table with the scalar one, so these make sure there is
// one to compare where the processor has it.
#include "core/cpu_features.h"

#include <gtest/gtest.h>

namespace {

TEST(CpuFeatures, TheBuildRunsTheVectorLevelsItsProcessorHas)
{
    EXPECT_TRUE(simdLevelAvailable(SimdLevel::Scalar));
    EXPECT_TRUE(simdLevelAvailable(bestSimdLevel()));
#if defined(SABLEWIND_SCALAR)
    for (SimdLevel level : ALL_SIMD_LEVELS)
        EXPECT_EQ(simdLevelAvailable(level), level == SimdLevel::Scalar) << simdLevelName(level);
    EXPECT_EQ(bestSimdLevel(), SimdLevel::Scalar);
#elif defined(__x86_64__)
    EXPECT_TRUE(simdLevelAvailable(SimdLevel::Sse2));
    EXPECT_FALSE(simdLevelAvailable(SimdLevel::Neon));
#elif defined(__aarch64__)
    EXPECT_TRUE(simdLevelAvailable(SimdLevel::Neon));
    EXPECT_EQ(bestSimdLevel(), SimdLevel::Neon);
    EXPECT_FALSE(simdLevelAvailable(SimdLevel::Sse2));
    EXPECT_FALSE(simdLevelAvailable(SimdLevel::Avx2));
#endif
}

}  // namespace
