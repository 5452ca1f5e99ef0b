// Frame cost of every scene in a browser: the frames of bench/timeline.cpp's sceneFrame
// (bench/scene_frame.h), timed with the page's clock. The page runs it with index.html?bench
// and lists the lines it prints.
//
// A shared machine stretches the page's clock with time spent in other processes, so every
// scene's start and end also go to the console as they happen: bench/web/measure.mjs reads the
// renderer thread's own processor time at those marks.
#include "bench/scene_frame.h"
#include "program/presentation.h"

#include <emscripten.h>

#include <cstdio>

namespace {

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
    SceneFrameState frameState;
    for (const BenchScene& scene : BENCH_SCENES) {
        if (!sceneWanted(scene.name))
            continue;
        double start = 0.0;
        for (int frame = 0; frame < WARM_UP_FRAMES + TIMED_FRAMES; ++frame) {
            if (frame == WARM_UP_FRAMES) {
                markScene(scene.name, "start");
                start = emscripten_get_now();
            }
            drawSceneFrame(scene, frame, frameState);
        }
        const double perFrame = (emscripten_get_now() - start) / TIMED_FRAMES;
        markScene(scene.name, "end");
        std::printf("sceneFrame %-13s %.3f ms\n", scene.name, perFrame);
    }
    return 0;
}
