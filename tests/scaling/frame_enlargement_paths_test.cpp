// Every enlargement table this CPU can run leaves the screen exactly as the scalar one does,
// on both parities: the rewritten three quarters and the untouched quarter and letterbox.
#include "core/frame_geometry.h"
#include "scaling/frame_enlargement.h"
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
    for (const auto& [level, path] : expectedVectorTables(enlargementRowsFor)) {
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
