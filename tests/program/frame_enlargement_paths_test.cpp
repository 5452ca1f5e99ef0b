// Every enlargement table this CPU can run leaves the screen exactly as the scalar one does,
// on both parities: the rewritten three quarters and the untouched quarter and letterbox.
#include "core/frame_geometry.h"
#include "program/frame_enlargement.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(EnlargementPaths, EveryPathLeavesTheScalarScreen)
{
    std::mt19937 random(17);
    std::vector<uint32_t> frame(FRAME_PIXEL_COUNT), screen(SCREEN_PIXEL_COUNT);
    for (uint32_t& p : frame)
        p = uint32_t(random());
    // A screen full of other values shows which pixels a pass leaves alone.
    for (uint32_t& p : screen)
        p = uint32_t(random());
    const EnlargementRows& scalar = *enlargementRowsFor(SimdLevel::Scalar);
    // The pass has an SSE2 or NEON table wherever those are built; no AVX2 one (memory bound
    // already).
    ASSERT_EQ(enlargementRowsFor(SimdLevel::Avx2), nullptr);
    for (SimdLevel level : {SimdLevel::Sse2, SimdLevel::Neon}) {
        const EnlargementRows* path = enlargementRowsFor(level);
        ASSERT_EQ(path != nullptr, simdPathExpected(level))
            << simdLevelName(level) << " enlargement table missing or unexpected on this build";
        if (!path)
            continue;  // a scalar-only build, where none is expected
        for (int parity : {1, 0}) {
            std::vector<uint32_t> want(screen), got(screen);
            enlargeFrameWith(scalar, frame.data(), want.data(), parity);
            enlargeFrameWith(*path, frame.data(), got.data(), parity);
            for (int i = 0; i < SCREEN_PIXEL_COUNT; ++i)
                ASSERT_EQ(got[i], want[i]) << simdLevelName(level) << " parity " << parity << " row "
                                           << i / SCREEN_WIDTH << " column " << i % SCREEN_WIDTH;
        }
    }
}

}  // namespace
