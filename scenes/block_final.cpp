// The last top-level block: six scenes chosen by the time, the last one without an end.
#include "scenes/final_scenes.h"
#include "scenes/scene_bounds.h"
#include "scenes/scene_helpers.h"
#include "scenes/timeline.h"

static bool withinScene(float t, SceneId scene)
{
    return within(t, sceneStart(scene), sceneEnd(scene));
}

void runFinalBlock(float t)
{
    if (withinScene(t, SCENE_PLANE_FLIGHT))
        runPlaneFlightScene(t);
    else if (withinScene(t, SCENE_TOWER))
        runTowerScene(t);
    else if (withinScene(t, SCENE_BLUE_CUBES))
        runBlueCubesScene(t);
    else if (withinScene(t, SCENE_WATER))
        runWaterScene(t);
    else if (withinScene(t, SCENE_OCTOPUS))
        runOctopusScene(t);
    else
        runRainScene(t);
}
