// Frame cost of every scene in a browser: the loop of bench/timeline.cpp's sceneFrame (the
// timeline block, the enlargement and the conversion of every screen row), timed with the
// page's clock. The page runs it with index.html?bench and lists the lines it prints.
//
// A shared machine stretches the page's clock with time spent in other processes, so every
// scene's start and end also go to the console as they happen: bench/web/measure.mjs reads the
// renderer thread's own processor time at those marks.
#include "core/offline_clock.h"
#include "core/row_converter.h"
#include "demo/frame_loop.h"
#include "demo/frame_sets.h"
#include "demo/presentation.h"

#include <emscripten.h>

#include <cstdio>
#include <vector>

namespace {

struct Scene {
    const char* name;
    float from;
};

// The same scenes and start times as the native benchmark.
const Scene SCENES[] = {
    {"opening", 20.0f}, {"dunes", 60.0f},       {"cubes", 100.0f}, {"twister", 135.0f}, {"plane_flight", 150.0f},
    {"tower", 170.0f},  {"blue_cubes", 185.0f}, {"water", 200.0f}, {"octopus", 230.0f}, {"rain", 275.0f},
};

// clang-format off
EM_JS(void, markScene, (const char* name, const char* phase), {
    console.debug('sceneFrames ' + UTF8ToString(phase) + ' ' + UTF8ToString(name));
});
// index.html?bench&scene=NAME times that scene alone (for a profile of it).
EM_JS(int, sceneWanted, (const char* name), {
    const wanted = new URLSearchParams(location.search).get('scene');
    return wanted === null || wanted === UTF8ToString(name) ? 1 : 0;
});
// clang-format on

constexpr int WARM_UP_FRAMES = 30;
constexpr int TIMED_FRAMES = 300;

}  // namespace

int main()
{
    if (!buildPresentation())
        return 1;
    OfflineClock clock;
    std::vector<uint32_t> displayRow(SCREEN_WIDTH);
    const RowConverter convert = selectRowConverter(32, 0xFF0000, 0xFF00, 0xFF);
    for (const Scene& scene : SCENES) {
        if (!sceneWanted(scene.name))
            continue;
        double start = 0.0;
        for (int frame = 0; frame < WARM_UP_FRAMES + TIMED_FRAMES; ++frame) {
            if (frame == WARM_UP_FRAMES) {
                markScene(scene.name, "start");
                start = emscripten_get_now();
            }
            const float t = scene.from + static_cast<float>(frame % 600) / 60.0f;
            clock.setSeconds(t);
            drawFrame(t, clock, frameLoop);
            const uint32_t* screen = screenSet.canvas.pixels;
            for (int y = 0; y < SCREEN_HEIGHT; ++y)
                convert(screen + y * SCREEN_WIDTH, displayRow.data(), SCREEN_WIDTH);
        }
        const double perFrame = (emscripten_get_now() - start) / TIMED_FRAMES;
        markScene(scene.name, "end");
        std::printf("sceneFrame %-13s %.3f ms\n", scene.name, perFrame);
    }
    return 0;
}
