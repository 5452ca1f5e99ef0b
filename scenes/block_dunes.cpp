// The dune landscape (32.5 s to 82.1 s): the voxel terrain under a sky with sparkles, film
// grain, and the robot picture rising over it.
#include "core/input_state.h"
#include "core/random.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"
#include "scenes/timeline.h"
#include "effects/voxel_landscape.h"
#include "effects/curve_points.h"
#include "raster/line.h"

#include <cmath>

static const uint32_t SKY_COLOUR = 0x2B3557;  // also the landscape's fog colour

// 45 curves made once, from the first frame at 56.5 s on; never remade, not even after seeking.
struct SparkleCurve {
    Point2 p0, p1, p2, p3;
};
static SparkleCurve sparkleCurves[45];
static bool sparklesMade = false;

// x and y are drawn in separate statements, which fixes the order of the two demoRand calls; as
// two arguments of one call their order would be open.
static Point2 randomScreenPoint()
{
    Point2 p;
    p.x = static_cast<float>(demoRand() % FRAME_WIDTH);
    p.y = static_cast<float>(demoRand() % FRAME_HEIGHT);
    return p;
}

static void drawSparkles(float t)
{
    if (!sparklesMade) {
        for (SparkleCurve& curve : sparkleCurves) {
            curve.p0 = randomScreenPoint();
            curve.p1 = randomScreenPoint();
            curve.p2 = randomScreenPoint();
            curve.p3 = randomScreenPoint();
        }
        sparklesMade = true;
    }
    for (int i = 0; i < 44; ++i) {  // curve 44 is never drawn
        // The sine is mapped to 0..1, so a sparkle glides along its curve and back in about 6.3 s.
        // Adding i gives each curve its own phase.
        const float s = static_cast<float>(sinDouble(static_cast<float>(i) + t) * 0.5 + 0.5);
        Point2 p;
        const SparkleCurve& curve = sparkleCurves[i];
        bezierPoint(p, curve.p0, curve.p1, curve.p2, curve.p3, s);
        duneSet.drawSprite(CANVAS, DUNE_SPARKLE_SPRITE, truncToInt(p.x), truncToInt(p.y), 255);
        // The second copy lands on a black image, so the mosaic enlarges the sparkles alone and
        // not the sky.
        duneSet.drawSprite(DUNE_SPARKLES, DUNE_SPARKLE_SPRITE, truncToInt(p.x), truncToInt(p.y), 255);
    }
    // A blocky glow around each sparkle.
    duneSet.mosaic(DUNE_GLOW, DUNE_SPARKLES, 4);
    duneSet.canvas.addMasked(duneSet.image(DUNE_GLOW));
    // DUNE_GLOW is free again once the glow has been added. The copy must be taken here, before
    // the landscape and the grain cover the canvas.
    if (since(t, 75.0))
        duneSet.copy(DUNE_GLOW, CANVAS);  // the sky with sparkles, for the final melt
}

void runDuneBlock(float t)
{
    duneSet.canvas.fill(SKY_COLOUR);
    // The grain step below uses this image as scratch space, so it still holds the last frame's
    // noise.
    duneSet.fill(DUNE_SPARKLES, 0);
    if (since(t, 56.5))
        drawSparkles(t);

    // Three camera paths: x runs from 265.85 to 345.85, then y from 27.6 to 107.6, then both move
    // diagonally from (127.5, 126.5). The jumps at 40.5 and 56.5 fall where the fades to black
    // end, so moving a bound means moving its fades too.
    float camX = 0.0f;
    float camY = 0.0f;
    if (!since(t, 40.5)) {
        camX = static_cast<float>((t - 32.5) * 10 + 265.85);
        camY = 0.0f;
    } else if (!since(t, 56.5)) {
        camX = 0.0f;
        camY = static_cast<float>((t - 40.5) * 5 + 27.6);
    } else {
        camX = static_cast<float>(127 + t - 56);
        camY = static_cast<float>(127 - (t - 56));
    }
    const Image& colourMap = duneSet.image(DUNE_COLOUR_MAP);
    renderVoxelLandscape(duneSet.canvas.pixels, colourMap.pixels, colourMap.width, colourMap.height,
                         duneSet.pixels(DUNE_HEIGHT_MAP), camX, camY, inputState.turnSteps, inputState.fogToggle);

    // Film grain: a random window of the tall noise picture, subtracted.
    outputSet.copyWindow(OUTPUT_GRAIN_WINDOW, OUTPUT_FILM_GRAIN, 0, demoRand() % 600);
    // The sparkles are already on the canvas, so their image can carry the grain into duneSet for
    // the subtraction.
    duneSet.copyFromSet(DUNE_SPARKLES, outputSet, OUTPUT_GRAIN_WINDOW);
    duneSet.subtractScaled(CANVAS, DUNE_SPARKLES, 255);

    // Melts the finished landscape into the sky saved by drawSparkles; the weight passes 255 at
    // about 77.8.
    if (since(t, 75.0))
        duneSet.crossfade(CANVAS, CANVAS, DUNE_GLOW, truncToInt((t - 75) * 92));

    aimOutputAt(duneSet.canvas);

    if (within(t, 32.5, 40.0))
        fadeFromBlack(truncToInt((t - 32.5) * 64));
    if (within(t, 40.0, 40.5))
        fadeToBlack(truncToInt((t - 40) * 512));
    if (within(t, 40.5, 42.5))
        fadeFromBlack(truncToInt((t - 40.5) * 127.5));
    if (within(t, 49.2, 56.5))
        outputSet.alphaBlendLevel(CANVAS, OUTPUT_SURFER_ROBOT, truncToInt((t - 49.2) * 127.5));
    // Coming after the robot blend, this fade darkens the robot as well. From 56.5 the order is
    // reversed: the landscape fades in first and the robot is then laid over it at full level.
    if (within(t, 55.5, 56.5))
        fadeToBlack(truncToInt((t - 55.5) * 255));
    if (within(t, 56.5, 57.5))
        fadeFromBlack(truncToInt((t - 56.5) * 255));
    if (within(t, 56.5, 70.0))
        outputSet.alphaBlendLevel(CANVAS, OUTPUT_SURFER_ROBOT, 255);
    if (within(t, 70.0, 72.0))
        outputSet.alphaBlendLevel(CANVAS, OUTPUT_SURFER_ROBOT, truncToInt(255 - (t - 70) * 127.5));
    if (within(t, 79.0, 82.1))
        fadeToBlack(truncToInt((t - 78) * 100));

    const int right = FRAME_WIDTH - 1, bottom = FRAME_HEIGHT - 1;
    // Drawn last, so no blend or fade touches the two black bottom rows.
    drawLine(outputSet.canvas.pixels, 0, bottom - 1, right, bottom - 1, 0x000000);
    drawLine(outputSet.canvas.pixels, 0, bottom, right, bottom, 0x000000);
}
