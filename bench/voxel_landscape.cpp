// One full frame of the dune scene's voxel landscape (320 rays of 160 samples) over smooth
// 256 × 256 maps, with and without fog.
#include "effects/voxel_landscape.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void BM_VoxelFrame(benchmark::State& state)
{
    std::vector<uint32_t> colour(256 * 256), height(256 * 256), target(320 * 200);
    for (int j = 0; j < 256; ++j)
        for (int i = 0; i < 256; ++i) {
            const int h = static_cast<int>(90 + 60 * std::sin(i * 0.1) * std::cos(j * 0.07));
            height[j * 256 + i] = static_cast<uint32_t>(h);
            colour[j * 256 + i] = static_cast<uint32_t>((h + 40) << 16 | h << 8 | (h / 2));
        }
    const int fogToggle = static_cast<int>(state.range(0));
    float camX = 0.0f;
    for (auto _ : state) {
        for (uint32_t& p : target)
            p = 0x2B3557;  // the sky the scene draws first
        renderVoxelLandscape(target.data(), colour.data(), 256, 256, height.data(), camX, 40.0f, 0, fogToggle);
        camX += 0.7f;  // move like the scene so the picture changes
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 320 * 160);  // samples
}

}  // namespace

BENCHMARK(BM_VoxelFrame)->Arg(-1)->Arg(1);
