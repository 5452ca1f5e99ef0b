// The in-place picture effects on 320 × 200 images, each run once a frame by the scenes that use
// them: zoom blur, zoom about a point, trails, mosaic and the water step with its render.
// Items processed are pixels.
#include "bench/bench_images.h"
#include "image/image_set.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

struct EffectImages {
    ImageSet set;
    EffectImages()
    {
        set.setup(320, 200, 0);
        set.addBlank(320, 200, 0);  // 0: a picture / the older height field
        set.addBlank(320, 200, 0);  // 1: the newer height field
        set.addBlank(320, 200, 0);  // 2: a texture
        std::mt19937 random(7);
        fillWithNoise(set, {-1, 0, 2}, random, 0xFFFFFFu);
        // Heights: a field of low random bumps, like the water scene's disturbances.
        uint32_t* heights = set.pixels(1);
        for (int n = 0; n < 64000; ++n)
            heights[n] = random() % 40;
    }
};

template <typename Operation> void run(benchmark::State& state, Operation operation)
{
    EffectImages images;
    runOnSet(state, images.set, operation);
}

void BM_ZoomBlur(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.zoomBlur(-1, 0.25f); });
}
void BM_ZoomAboutOutward(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.zoomAbout(-1, 160, 100, -0.005); });
}
void BM_ZoomAboutInward(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.zoomAbout(-1, 160, 100, 0.1); });
}
void BM_BlendTrail(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.blendTrail(-1, 0, 2); });
}
void BM_Mosaic4(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.mosaic(-1, 0, 4); });
}
void BM_Mosaic3(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.mosaic(-1, 0, 3); });
}
void BM_WaterRipple(benchmark::State& s)
{
    run(s, [](ImageSet& set) { set.waterRipple(-1, 0, 1, 2, 2); });
}

}  // namespace

BENCHMARK(BM_ZoomBlur);
BENCHMARK(BM_ZoomAboutOutward);
BENCHMARK(BM_ZoomAboutInward);
BENCHMARK(BM_BlendTrail);
BENCHMARK(BM_Mosaic4);
BENCHMARK(BM_Mosaic3);
BENCHMARK(BM_WaterRipple);
