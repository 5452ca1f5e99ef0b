// Tower with lights (164 s to 180.4 s): light sprites leaving zoom-blurred trails over a
// rippling tower facade and the spiked sphere; the robot eye takes over at the end.
#include "core/random.h"
#include "scenes/final_scenes.h"
#include "scenes/scene_helpers.h"
#include "scenes/script_state.h"

#include <cmath>

void runTowerScene(float t)
{
    // Lights into image 0, which is never cleared: the trails build up over the frames.
    for (int i = 0; i < 32; ++i) {
        const int x = truncToInt(50 * sinDouble(t + 0.3 * i) + 50 * cosDouble(0.8 * t + 0.2 * i) + 140);
        const int y = truncToInt(70 * cosDouble(0.8 * t + 0.2 * i) + 40 * sinDouble(0.6 * t + 0.3 * i) + 90);
        const int grow = truncToInt(50 * sinDouble(3 * t + 0.2 * i));
        const int intensity = truncToInt(127 * sinDouble(2 * t + static_cast<float>(i)) + 127);
        towerSet.drawSpriteScaled(TOWER_LIGHTS, TOWER_LIGHT, x, y, grow, intensity);
    }
    towerSet.zoomBlur(TOWER_LIGHTS, static_cast<float>(sinDouble(t) * 0.2 + 0.25));

    Object3D& sphere = spikeSphereObject;
    sphere.setRotation(Vector3(static_cast<float>(0.6 * t), static_cast<float>(-0.3 * t),
                               static_cast<float>(2 * PI_SCRIPT * sinDouble(0.1 * t))));
    sphere.setPosition(
        Vector3(0, static_cast<float>(3 * (t - 164)), static_cast<float>(-150 - 100 * (t - 164) + 100 * sinDouble(t))));
    sphere.renderMode = RENDER_TEXTURED;
    sphere.twistSegments = 0;
    sphere.setColourMode(1, 0xFFFFFF);

    warpGrid.reset(0, 0);
    warpGrid.ripple(1.0f, static_cast<float>(10 * t), 1.0f);
    warpGrid.shaded = 0;
    warpGrid.draw(towerSet.pixels(TOWER_PICTURE), towerSet.pixels(TOWER_TEXTURE));

    sphere.environmentMap = 1;
    sphere.render(towerSet, TOWER_PICTURE, TOWER_SPHERE_REFLECTION, TOWER_LIGHTS);

    // Image 4 becomes mostly the lights with their trails, and image 0 takes the mix back.
    towerSet.blendTrail(TOWER_PICTURE, TOWER_LIGHTS, 2);
    if (since(t, 176.48))
        towerSet.crossfade(TOWER_PICTURE, TOWER_PICTURE, TOWER_ROBOT_EYE, truncToInt((t - 176.48) * 63.5));
    towerSet.zoomBlur(TOWER_PICTURE, 0.01f);
    towerSet.copy(CANVAS, TOWER_PICTURE);

    outputSet.copyWindow(OUTPUT_GRAIN_WINDOW, OUTPUT_FILM_GRAIN, 0, demoRand() % 600);
    outputSet.subtractScaled(CANVAS, OUTPUT_GRAIN_WINDOW,
                             since(t, 172.37) ? truncToInt(255 - (t - 172.37) * 63.7) : 255);

    handOverToOutput(towerSet.canvas);
    if (within(t, 164.0, 165.0))
        fadeToWhite(truncToInt(255 - (t - 164) * 255));
}
