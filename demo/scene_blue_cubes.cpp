// Cubes on blue noise (180.4 s to 196.8 s): the cube cluster tumbling over the blue noise
// picture, the picture flashing in from black on the beats.
#include "core/random.h"
#include "demo/final_scenes.h"
#include "demo/scene_helpers.h"
#include "demo/script_state.h"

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

static const double BEAT_FLASHES[] = {181.798, 182.554, 183.831, 184.615, 185.841, 186.277, 186.651};

void runBlueCubesScene(float t)
{
    openingSet.fill(-1, 0x294429);

    Object3D& cubes = cubesMessObject;
    cubes.resetTransform();
    const float ax = static_cast<float>(PI_SCRIPT * sinDouble(0.02 * t + 0.2) * cosDouble(-0.03 * t));
    const float ay = static_cast<float>(PI_SCRIPT * sinDouble(0.01 * t + 0.4) * cosDouble(0.02 * t));
    const float az = static_cast<float>(PI_SCRIPT * sinDouble(0.3 - 0.03 * t) * cosDouble(-0.01 * t));
    cubes.rotate(Vector3(ax, 0, 0));
    cubes.rotate(Vector3(0, ay, 0));
    cubes.rotate(Vector3(0, 0, az));

    updateCubeStepAngle(t);
    const float s = static_cast<float>(0.2 * t + cubeStepAngle);
    cubes.rotate(Vector3(s, 0, 0));
    cubes.rotate(Vector3(0, s, 0));
    cubes.rotate(Vector3(0, 0, s));
    cubes.setFieldOfView(120.0f);
    cubes.translate(Vector3(0, 0, -400));
    cubes.renderMode = RENDER_FLAT;
    cubes.environmentMap = 0;
    cubes.nearZ = -10.0f;

    cubes.setColourMode(0, 0x000000);
    cubes.render(openingSet, -1, 0, 4);
    cubes.setColourMode(1, 0xFFFFFF);
    cubes.translate(Vector3(0, 0, -8));

    // The blue picture covers the black cubes (on every frame but the scene's first, outputSet's
    // canvas already shows openingSet's).
    outputSet.copy(-1, 3);
    if (within(t, 180.4, 181.4))
        fadeFromBlack(truncToInt((t - 180.4) * 255));
    for (double beat : BEAT_FLASHES)
        if (within(t, beat, beat + 0.5))
            fadeFromBlack(truncToInt((t - beat) * 512));
    cubes.render(outputSet, -1, 0, 4);

    aimOutputAt(openingSet.canvas);
    outputSet.copyWindow(1, 8, 0, demoRand() % 600);
    outputSet.subtractScaled(-1, 1, 255);
}
