// Whole-image compositing on 320 × 200 images, the size every scene combines several times a
// frame. Items processed are pixels.
#include "bench/bench_images.h"
#include "image/image_set.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Times whole-image operations of ImageSet on noise, one benchmark per operation. Each BM_
// function hands a lambda to run, which builds fresh Layers, so no benchmark sees pixels changed
// by another, and passes the set on to the timing loop. Nothing restores the set between
// iterations, so an operation that writes an image it also reads works on its own earlier result.
struct Layers {
    ImageSet set;
    Layers()
    {
        set.setup(320, 200, 0x00203040);
        set.addBlank(320, 200, 0);  // 0: a random layer with random alpha
        set.addBlank(400, 800, 0);  // 1: a tall texture for windows
        std::mt19937 random(1);
        // The images share one generator, so their order here and the seed decide the pixels each
        // one gets.
        fillWithNoise(set, {-1, 0, 1}, random, 0xFFFFFFFFu);
    }
};

template <typename Operation> void run(benchmark::State& state, Operation operation)
{
    // Built before the timing loop, so filling 64,000 + 64,000 + 320,000 pixels is not measured.
    Layers layers;
    runOnSet(state, layers.set, operation);
}

void BM_Copy(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.copy(-1, 0); });
}
void BM_CopyColourKey(benchmark::State& s)
{
    run(s, [](ImageSet& set) {
        // Repeated in every iteration, so its cost counts towards the measured time.
        set.setBlendMode(0, BLEND_COLOUR_KEY);
        set.copy(-1, 0);
    });
}
void BM_CopyFromSet(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.copyFromSet(-1, set, 0); });
}
void BM_CopyWindow(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.copyWindow(-1, 1, 40, 333); });
}
void BM_Crossfade(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.crossfade(-1, -1, 0, 100); });
}
void BM_AddScaled(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.addScaled(-1, 0, 100); });
}
void BM_SubtractScaled(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.subtractScaled(-1, 0, 100); });
}
void BM_AlphaBlend(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.alphaBlend(-1, 0); });
}
void BM_AlphaBlendLevel(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.alphaBlendLevel(-1, 0, 200); });
}
void BM_LevelDifference(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.levelDifference(-1, -1, 127); });
}
void BM_AddMasked(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.canvas.addMasked(set.image(0)); });
}
void BM_SubtractImage(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.canvas.subtractImage(set.image(0)); });
}

}  // namespace

// A benchmark runs only once registered, and the functions are local to this source, so a new one
// needs its line here.
BENCHMARK(BM_Copy);
BENCHMARK(BM_CopyColourKey);
BENCHMARK(BM_CopyFromSet);
BENCHMARK(BM_CopyWindow);
BENCHMARK(BM_Crossfade);
BENCHMARK(BM_AddScaled);
BENCHMARK(BM_SubtractScaled);
BENCHMARK(BM_AlphaBlend);
BENCHMARK(BM_AlphaBlendLevel);
BENCHMARK(BM_LevelDifference);
BENCHMARK(BM_AddMasked);
BENCHMARK(BM_SubtractImage);
