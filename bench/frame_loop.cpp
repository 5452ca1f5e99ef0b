// One enlargement pass of the frame loop, beside a plain memcpy of a 640 × 480 frame in the
// same run as the reference.
#include "scaling/frame_enlargement.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void enlargementPass(benchmark::State& state)
{
    std::vector<uint32_t> frame(320 * 200);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint32_t>(i * 2654435761u);
    std::vector<uint32_t> screen(640 * 480);
    int parity = 0;
    for (auto _ : state) {
        parity = (parity + 1) & 1;
        enlargeFrame(frame.data(), screen.data(), parity);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 400 * 4 * 3 / 4);
}
BENCHMARK(enlargementPass);

void memcpyFrame(benchmark::State& state)
{
    std::vector<uint32_t> from(640 * 480, 0x123456), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
}
BENCHMARK(memcpyFrame);

}  // namespace
