// Cubes on blue noise (180.4 s to 196.8 s): the cube cluster tumbling over the blue noise
// picture, the picture flashing in from black on the beats.
#include "core/random.h"
#include "scenes/beat_tables.h"
#include "scenes/cube_cluster.h"
#include "scenes/final_scenes.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"

#include <cmath>

float cubeStepAngle = 0.0f;

void updateCubeStepAngle(float t)
{
    if (!since(t, 181.758))
        cubeStepAngle = 0.0f;
    if (within(t, 181.758, 182.559))
        cubeStepAngle = 1.5707964f;
    if (within(t, 182.559, 183.826))
        cubeStepAngle = 4.712389f;
    if (within(t, 185.912, 186.358))
        cubeStepAngle = 1.5707964f;
    if (within(t, 186.358, 186.706))
        cubeStepAngle = 3.1415927f;
}

void runBlueCubesScene(float t)
{
    openingSet.fill(CANVAS, 0x294429);

    Object3D& cubes = cubesMessObject;
    updateCubeStepAngle(t);
    drawCubeClusterShadow(cubes, openingSet, t, static_cast<float>(0.2 * t + cubeStepAngle), 0xFFFFFF);

    // The blue picture covers the black cubes (on every frame but the scene's first, outputSet's
    // canvas already shows openingSet's).
    outputSet.copy(CANVAS, OUTPUT_BLUE_GLITCH);
    if (within(t, 180.4, 181.4))
        fadeFromBlack(truncToInt((t - 180.4) * 255));
    for (double beat : blueCubeBeats)
        if (within(t, beat, beat + 0.5))
            fadeFromBlack(truncToInt((t - beat) * 512));
    cubes.render(outputSet, CANVAS, OUTPUT_FLASH, OUTPUT_SURFER_ROBOT);

    aimOutputAt(openingSet.canvas);
    outputSet.copyWindow(OUTPUT_GRAIN_WINDOW, OUTPUT_FILM_GRAIN, 0, demoRand() % 600);
    outputSet.subtractScaled(CANVAS, OUTPUT_GRAIN_WINDOW, 255);
}
