// Sprites onto a 320 × 200 canvas: drawSprite in each blend mode, the stretched additive
// sprite, and plain and colour-keyed blits. Each reports pixels drawn per second.
#include "image/image_set.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSpriteSize = 64;

// A canvas with a picture and one 64 × 64 glow-like sprite in the given mode.
struct SpriteBench {
    ImageSet set;

    explicit SpriteBench(int mode)
    {
        set.setup(320, 200, 0);
        uint32_t* canvas = set.pixels(-1);
        for (int i = 0; i < 320 * 200; ++i)
            canvas[i] = (uint32_t(i) * 2654435761u) & 0x00FFFFFFu;
        set.addBlank(kSpriteSize, kSpriteSize, 0);
        uint32_t* sprite = set.pixels(0);
        for (int y = 0; y < kSpriteSize; ++y)
            for (int x = 0; x < kSpriteSize; ++x) {
                const int dx = x - kSpriteSize / 2, dy = y - kSpriteSize / 2;
                const int d = dx * dx + dy * dy;
                const uint32_t v = d >= 1024 ? 0u : uint32_t(255 - d / 4);
                // Black at the rim for the keyed blit, alpha from the brightness.
                sprite[y * kSpriteSize + x] = (v << 24) | (v << 16) | ((v / 2) << 8) | (v / 4);
            }
        set.setBlendMode(0, mode);
    }
};

void drawSpriteInMode(benchmark::State& state, int mode, int intensity)
{
    SpriteBench scene(mode);
    int step = 0;
    for (auto _ : state) {
        // Positions vary and partly leave the canvas, as the scenes' flares do.
        step = (step + 37) % 300;
        scene.set.drawSprite(-1, 0, step - 20, (step * 7) % 180 - 10, intensity);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSpriteSize * kSpriteSize);
}

void drawSpriteAlpha(benchmark::State& state)
{
    drawSpriteInMode(state, BLEND_ALPHA, 255);
}
void drawSpriteAddFull(benchmark::State& state)
{
    drawSpriteInMode(state, BLEND_ADD, 255);
}
void drawSpriteAddDimmed(benchmark::State& state)
{
    drawSpriteInMode(state, BLEND_ADD, 180);
}
void drawSpriteSubtract(benchmark::State& state)
{
    drawSpriteInMode(state, BLEND_SUBTRACT, 200);
}
BENCHMARK(drawSpriteAlpha);
BENCHMARK(drawSpriteAddFull);
BENCHMARK(drawSpriteAddDimmed);
BENCHMARK(drawSpriteSubtract);

void drawSpriteScaled(benchmark::State& state)
{
    SpriteBench scene(BLEND_ADD);
    const int grow = static_cast<int>(state.range(0));
    for (auto _ : state) {
        scene.set.drawSpriteScaled(-1, 0, 120, 60, grow, 220);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kSpriteSize + grow) * (kSpriteSize + grow));
}
BENCHMARK(drawSpriteScaled)->Arg(-20)->Arg(0)->Arg(40);

void blitAt(benchmark::State& state)
{
    SpriteBench scene(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        step = (step + 37) % 300;
        scene.set.blitAt(-1, 0, step - 20, (step * 7) % 180 - 10);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSpriteSize * kSpriteSize);
}
BENCHMARK(blitAt)->Arg(BLEND_OPAQUE)->Arg(BLEND_COLOUR_KEY);

}  // namespace
