// Fill rate of the four triangle fillers on large and small triangles, and of lines. Items
// processed are pixels written (large: about 32 000 per triangle, small: the 8 × 8 grid cells
// the distortion grid draws, 28 each).
#include "raster/line.h"
#include "raster/triangle_fill.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Buffers {
    std::vector<uint32_t> target = std::vector<uint32_t>(320 * 200, 0);
    std::vector<uint32_t> texture = std::vector<uint32_t>(256 * 256);
    Buffers()
    {
        std::mt19937 random(1);
        for (uint32_t& t : texture)
            t = random();
    }
};

// A large triangle covering half of the 320 × 200 image; a small one of an 8 × 8 cell.
struct Shape {
    int x0, y0, x1, y1, x2, y2;
    int pixels;
};
constexpr Shape LARGE{0, 0, 319, 0, 0, 199, 31840};
constexpr Shape SMALL{100, 100, 100, 108, 108, 108, 28};

void BM_Flat(benchmark::State& state, Shape s)
{
    Buffers b;
    for (auto _ : state) {
        fillTriangleFlat(b.target.data(), 320, s.x0, s.y0, s.x1, s.y1, s.x2, s.y2, 0x00FF8040);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.pixels);
}

void BM_Textured(benchmark::State& state, Shape s)
{
    Buffers b;
    for (auto _ : state) {
        fillTriangleTextured(b.target.data(), 320, s.x0, s.y0, 0, 0, s.x1, s.y1, 255, 30, s.x2, s.y2, 20, 255,
                             b.texture.data(), 256);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.pixels);
}

void BM_Gouraud(benchmark::State& state, Shape s)
{
    Buffers b;
    for (auto _ : state) {
        fillTriangleGouraud(b.target.data(), 320, s.x0, s.y0, 255, 255, 255, s.x1, s.y1, 128, 128, 128, s.x2, s.y2, 0,
                            0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.pixels);
}

void BM_Perspective(benchmark::State& state, Shape s)
{
    Buffers b;
    for (auto _ : state) {
        fillTrianglePerspective(b.target.data(), s.x0, s.y0, -100.0f, s.x1, s.y1, -300.0f, s.x2, s.y2, -150.0f, 0, 0,
                                255, 30, 20, 255, b.texture.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.pixels);
}

// Far-off vertices: the clipped rows and columns should cost next to nothing.
void BM_TexturedMostlyOffscreen(benchmark::State& state)
{
    Buffers b;
    for (auto _ : state) {
        fillTriangleTextured(b.target.data(), 320, -30000, -30000, 0, 0, 30000, 100, 255, 30, 160, 30000, 20, 255,
                             b.texture.data(), 256);
        benchmark::ClobberMemory();
    }
}

// 200 lines across the image in every direction, as wireframes and scan lines draw them.
void BM_Lines(benchmark::State& state)
{
    Buffers b;
    std::mt19937 random(2);
    std::uniform_int_distribution<int> xs(-20, 340), ys(-20, 220);
    std::vector<int> ends(800);
    for (int& e : ends)
        e = 0;
    for (size_t i = 0; i < ends.size(); i += 4) {
        ends[i] = xs(random);
        ends[i + 1] = ys(random);
        ends[i + 2] = xs(random);
        ends[i + 3] = ys(random);
    }
    int64_t pixels = 0;
    for (size_t i = 0; i < ends.size(); i += 4)
        pixels += std::max(std::abs(ends[i + 2] - ends[i]), std::abs(ends[i + 3] - ends[i + 1]));
    for (auto _ : state) {
        for (size_t i = 0; i < ends.size(); i += 4)
            drawLine(b.target.data(), ends[i], ends[i + 1], ends[i + 2], ends[i + 3], 0x00FFFFFF);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Flat, large, LARGE);
BENCHMARK_CAPTURE(BM_Flat, small, SMALL);
BENCHMARK_CAPTURE(BM_Textured, large, LARGE);
BENCHMARK_CAPTURE(BM_Textured, small, SMALL);
BENCHMARK_CAPTURE(BM_Gouraud, large, LARGE);
BENCHMARK_CAPTURE(BM_Gouraud, small, SMALL);
BENCHMARK_CAPTURE(BM_Perspective, large, LARGE);
BENCHMARK_CAPTURE(BM_Perspective, small, SMALL);
BENCHMARK(BM_TexturedMostlyOffscreen);
BENCHMARK(BM_Lines);
