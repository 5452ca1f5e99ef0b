// Frame cost of every scene (timeline block, enlargement and conversion to 32-bit display rows)
// and the whole presentation rendered offline at 60 frames per second without writing files.
// Run from anywhere: it reads the generated data of the build's run folder.
#include "bench/scene_frame.h"
#include "core/offline_clock.h"
#include "program/offline_render.h"
#include "program/presentation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void buildOnce()
{
    static bool built = false;
    if (built)
        return;
    if (chdir(SABLEWIND_BENCH_RUN_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", SABLEWIND_BENCH_RUN_DIR);
        std::exit(1);
    }
    if (!buildPresentation())
        std::exit(1);
    built = true;
}

void sceneFrame(benchmark::State& state)
{
    buildOnce();
    const BenchScene& scene = BENCH_SCENES[state.range(0)];
    state.SetLabel(scene.name);
    SceneFrameState frameState;
    long frame = 0;
    for (auto _ : state) {
        drawSceneFrame(scene, frame++, frameState);
        benchmark::DoNotOptimize(frameState.displayRow.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(sceneFrame)->DenseRange(0, BENCH_SCENE_COUNT - 1)->Unit(benchmark::kMillisecond);

// The whole timeline at 60 frames per second; reports frames per second and the multiple of
// real time (seconds of presentation per second of rendering).
void wholeTimeline(benchmark::State& state)
{
    buildOnce();
    OfflineClock clock;
    OfflineRange range{60, 0.0, 290.0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        std::string error;
        renderOffline(
            range, clock, [](const OfflineFrame&, std::string*) { return true; }, "bench", &error);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.counters["frames_per_second"] = offlineFrameCount(range) / seconds;
        state.counters["times_real_time"] = 290.0 / seconds;
        // On a shared machine the wall clock counts other programs' time too; the processor
        // time of this one is the steadier figure to compare.
        state.counters["times_real_time_cpu"] = 290.0 / cpuSeconds;
    }
}
BENCHMARK(wholeTimeline)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
