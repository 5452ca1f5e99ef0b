// Frame cost of every scene (timeline block, enlargement and conversion to 32-bit display rows)
// and the whole presentation rendered offline at 60 frames per second without writing files.
// Run from anywhere: it reads the generated data of the build's run folder.
#include "core/offline_clock.h"
#include "core/row_converter.h"
#include "demo/frame_loop.h"
#include "demo/frame_sets.h"
#include "demo/offline_render.h"
#include "demo/presentation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <unistd.h>
#include <vector>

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

struct Scene {
    const char* name;
    float from;
};

const Scene SCENES[] = {
    {"opening", 20.0f}, {"dunes", 60.0f},       {"cubes", 100.0f}, {"twister", 135.0f}, {"plane_flight", 150.0f},
    {"tower", 170.0f},  {"blue_cubes", 185.0f}, {"water", 200.0f}, {"octopus", 230.0f}, {"rain", 275.0f},
};

void sceneFrame(benchmark::State& state)
{
    buildOnce();
    const Scene& scene = SCENES[state.range(0)];
    state.SetLabel(scene.name);
    OfflineClock clock;
    std::vector<uint32_t> displayRow(640);
    const RowConverter convert = selectRowConverter(32, 0xFF0000, 0xFF00, 0xFF);
    long frame = 0;
    for (auto _ : state) {
        const float t = scene.from + static_cast<float>(frame++ % 600) / 60.0f;
        clock.setSeconds(t);
        drawFrame(t, clock, frameLoop);
        const uint32_t* screen = screenSet.canvas.pixels;
        for (int y = 0; y < 480; ++y)
            convert(screen + y * 640, displayRow.data(), 640);
        benchmark::DoNotOptimize(displayRow.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(sceneFrame)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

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
            range, clock, [](const uint32_t*, long, std::string*) { return true; }, "bench", &error);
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
