// Packing one screen frame for the video pipe: the yuv420p conversion an .mp4 export does per
// frame, beside the packed R, G, B bytes the other containers get, on the same random frame.
#include "core/frame_geometry.h"
#include "core/row_converter.h"
#include "program/yuv420_frame.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<uint32_t> randomScreen()
{
    std::vector<uint32_t> screen(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint32_t>(i * 2654435761u) & 0x00ffffffu;
    return screen;
}

void packYuv420p(benchmark::State& state)
{
    const std::vector<uint32_t> screen = randomScreen();
    std::vector<uint8_t> out(yuv420FrameBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
    for (auto _ : state) {
        packFrameYuv420(screen.data(), SCREEN_WIDTH, SCREEN_HEIGHT, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(packYuv420p);

void packRgb24(benchmark::State& state)
{
    const std::vector<uint32_t> screen = randomScreen();
    std::vector<uint8_t> out(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * 3);
    for (auto _ : state) {
        packRow24Swapped(screen.data(), out.data(), SCREEN_WIDTH * SCREEN_HEIGHT);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(packRgb24);

}  // namespace
