// Each row converter on a whole 640 × 480 frame, row by row at a display's pitch, beside a
// plain memcpy of the same frame for scale.
#include "core/frame_geometry.h"
#include "core/row_converter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Times row converters over a whole frame, with a single memcpy as the yardstick. convertFrame()
// and BM_Memcpy() read the same constant image from testFrame(), fetched before their loops start
// so that building it is not timed. Both report throughput in source bytes, which keeps their
// rates comparable whatever the output format.
constexpr int WIDTH = SCREEN_WIDTH;
constexpr int HEIGHT = SCREEN_HEIGHT;

const std::vector<uint32_t>& testFrame()
{
    static const std::vector<uint32_t> frame = [] {
        std::vector<uint32_t> pixels(WIDTH * HEIGHT);
        uint32_t state = 1;
        for (uint32_t& p : pixels) {
            // A linear congruential step that relies on unsigned wrap-around, so the frame is
            // identical on each run. From state 1 the first pixel is 214013 + 2531011 = 2745024.
            state = state * 214013u + 2531011u;
            p = state & 0x00FFFFFF;
        }
        return pixels;
    }();
    return frame;
}

void convertFrame(benchmark::State& state, RowConverter converter, int bytesPerPixel)
{
    const std::vector<uint32_t>& frame = testFrame();
    // A pitch a little wider than the row, as display surfaces often have.
    const int pitch = WIDTH * bytesPerPixel + 64;
    // Sized for full pitches: at 2 bytes per pixel, 1344 * 480 = 645120 bytes.
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * HEIGHT);
    for (auto _ : state) {
        const uint32_t* from = frame.data();
        uint8_t* to = surface.data();
        for (int y = 0; y < HEIGHT; ++y, from += WIDTH, to += pitch)
            converter(from, to, WIDTH);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    // The 4 is the source pixel size, not bytesPerPixel, so a pass counts 1228800 bytes even when
    // it writes fewer.
    state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT * 4);
}

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<uint32_t>& frame = testFrame();
    std::vector<uint32_t> surface(frame.size());
    for (auto _ : state) {
        std::memcpy(surface.data(), frame.data(), frame.size() * 4);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT * 4);
}

BENCHMARK(BM_Memcpy);
// The last argument must match what the converter writes per pixel, since the pitch and the buffer
// size are derived from it.
BENCHMARK_CAPTURE(convertFrame, copyRow32, copyRow32, 4);
BENCHMARK_CAPTURE(convertFrame, swapRow32, swapRow32, 4);
BENCHMARK_CAPTURE(convertFrame, packRow24, packRow24, 3);
BENCHMARK_CAPTURE(convertFrame, packRow24Swapped, packRow24Swapped, 3);
BENCHMARK_CAPTURE(convertFrame, packRow565, packRow565, 2);
BENCHMARK_CAPTURE(convertFrame, packRow565Swapped, packRow565Swapped, 2);
BENCHMARK_CAPTURE(convertFrame, packRow555, packRow555, 2);
BENCHMARK_CAPTURE(convertFrame, packRow555Swapped, packRow555Swapped, 2);

}  // namespace
