// One frame of a scene as the frame benchmarks time it, natively (bench/timeline.cpp) and in a
// browser (bench/web/scene_frames.cpp): the timeline block drawn at the scene's time, enlarged
// onto the screen, and every screen row converted to 32-bit display pixels, as a presented
// frame costs. Both time the same scenes, so their figures stand side by side.
#pragma once
#include "core/frame_geometry.h"
#include "core/offline_clock.h"
#include "core/row_converter.h"

#include <cstdint>
#include <vector>

struct BenchScene {
    const char* name;
    float from;  // where its frames start on the timeline, in seconds
};

constexpr BenchScene BENCH_SCENES[] = {
    {"opening", 20.0f}, {"dunes", 60.0f},       {"cubes", 100.0f}, {"twister", 135.0f}, {"plane_flight", 150.0f},
    {"tower", 170.0f},  {"blue_cubes", 185.0f}, {"water", 200.0f}, {"octopus", 230.0f}, {"rain", 275.0f},
};
constexpr int BENCH_SCENE_COUNT = static_cast<int>(sizeof BENCH_SCENES / sizeof BENCH_SCENES[0]);

// What every frame reuses, so that no frame allocates.
struct SceneFrameState {
    OfflineClock clock;
    std::vector<uint32_t> displayRow = std::vector<uint32_t>(SCREEN_WIDTH);
    RowConverter convert = selectRowConverter(32, 0xFF0000, 0xFF00, 0xFF);
};

// Frame number `frame` of the scene at 60 frames per second; after ten seconds the frames
// start over, so a long run stays inside the scene.
void drawSceneFrame(const BenchScene& scene, long frame, SceneFrameState& state);
