// The distortion grid at the presentation's size (41 × 26 nodes, 320 × 200 pixels): drawing in
// both modes after the generators the scenes use, and the two ray tracers. Items processed are
// pixels for draws and nodes for the generators and tracers.
#include "raster/warp_grid.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct GridScene {
    WarpGrid grid = WarpGrid::create(320, 200);
    std::vector<uint32_t> frame = std::vector<uint32_t>(320 * 200, 0);
    std::vector<uint32_t> texture = std::vector<uint32_t>(256 * 256, 0);

    GridScene()
    {
        for (int n = 0; n < 256 * 256; ++n)
            texture[n] = uint32_t(n) * 2654435761u;
    }
};

// The camera settings of the scenes that trace a plane and a tunnel.
void usePlaneCamera(GridScene& scene)
{
    scene.grid.focal = 30.0f;
    scene.grid.planeDistance = 650;
}

void useTunnelCamera(GridScene& scene)
{
    scene.grid.focal = 50.0f;
    scene.grid.tunnelRadius = 200;
}

// Draws the grid once per iteration; items processed are the frame's pixels.
void drawEachIteration(benchmark::State& state, GridScene& scene, const uint32_t* texture)
{
    for (auto _ : state) {
        scene.grid.draw(scene.frame.data(), texture);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64000);
}

// Runs step() once per iteration; items processed are the grid's nodes.
template <typename Step> void stepEachIteration(benchmark::State& state, GridScene& scene, Step step)
{
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(scene.grid.nodes[0].u);
    }
    state.SetItemsProcessed(state.iterations() * scene.grid.nodeCount);
}

void BM_DrawTexturedRipple(benchmark::State& state)
{
    GridScene scene;
    scene.grid.reset(0.0f, 0.0f);
    scene.grid.ripple(0.5f, 3.0f, 1.0f);
    drawEachIteration(state, scene, scene.texture.data());
}

void BM_DrawTexturedTunnel(benchmark::State& state)
{
    // Far travel along the tube: coordinates well past the 16.16 range, folded before filling.
    GridScene scene;
    useTunnelCamera(scene);
    scene.grid.tunnel(Vector3(0, 120, 3000.0f * 140), Vector3(10, 0, 30));
    drawEachIteration(state, scene, scene.texture.data());
}

void BM_DrawShaded(benchmark::State& state)
{
    GridScene scene;
    usePlaneCamera(scene);
    scene.grid.plane(Vector3(0, 100, 30000), Vector3(20, 0, 10));
    scene.grid.shaded = 1;
    drawEachIteration(state, scene, nullptr);
}

void BM_ResetRippleWobble(benchmark::State& state)
{
    GridScene scene;
    float t = 0.0f;
    stepEachIteration(state, scene, [&] {
        scene.grid.reset(0.0f, t * 100);
        scene.grid.ripple(0.5f, t * 4, 1.0f);
        scene.grid.wobble(0.15f, 0.2f, t * 4, t * 3, 15.0f, 0.0f);
        t += 0.02f;
    });
}

void BM_Swirl(benchmark::State& state)
{
    GridScene scene;
    float t = 0.0f;
    stepEachIteration(state, scene, [&] {
        scene.grid.reset(0.0f, 0.0f);
        scene.grid.swirl(t);
        t += 0.02f;
    });
}

void BM_TracePlane(benchmark::State& state)
{
    GridScene scene;
    usePlaneCamera(scene);
    float b = 0.0f;
    stepEachIteration(state, scene, [&] {
        scene.grid.plane(Vector3(0, 150 * b, 3000 * b), Vector3(25 * b, 0, 25 * b));
        b += 0.001f;
    });
}

void BM_TraceTunnel(benchmark::State& state)
{
    GridScene scene;
    useTunnelCamera(scene);
    float t = 122.5f;
    stepEachIteration(state, scene, [&] {
        scene.grid.tunnel(Vector3(0, 150 * (t - 122.5f), t * 3000), Vector3(15, 0, 45 * (t - 122.5f)));
        t += 0.001f;
    });
}

}  // namespace

BENCHMARK(BM_DrawTexturedRipple);
BENCHMARK(BM_DrawTexturedTunnel);
BENCHMARK(BM_DrawShaded);
BENCHMARK(BM_ResetRippleWobble);
BENCHMARK(BM_Swirl);
BENCHMARK(BM_TracePlane);
BENCHMARK(BM_TraceTunnel);
