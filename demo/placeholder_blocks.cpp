// Stand-in pictures for the five timeline blocks until the scenes are written: each draws a
// simple moving pattern into outputSet's own canvas so the frame loop can be seen working.
#include "demo/frame_sets.h"
#include "demo/timeline.h"

static void drawBands(float t, uint32_t tint)
{
    Image& canvas = outputSet.canvas;
    const int shift = static_cast<int>(t * 40.0f);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            uint32_t level = static_cast<uint32_t>((x + y + shift) & 0xFF);
            canvas.pixels[y * canvas.width + x] = (level * 0x010101u) & tint;
        }
}

void runOpeningBlock(float t) { drawBands(t, 0xFF8080); }
void runDuneBlock(float t) { drawBands(t, 0xFFC060); }
void runCubeBlock(float t) { drawBands(t, 0x80FF80); }
void runTwisterBlock(float t) { drawBands(t, 0x80C0FF); }
void runFinalBlock(float t) { drawBands(t, 0xFFFFFF); }
