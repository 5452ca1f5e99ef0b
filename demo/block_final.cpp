// The last top-level block: six scenes chosen by the time, the last one without an end.
#include "demo/final_scenes.h"
#include "demo/scene_helpers.h"
#include "demo/timeline.h"

void runFinalBlock(float t)
{
    if (within(t, 147.5, 164.0))
        runPlaneFlightScene(t);
    else if (within(t, 164.0, 180.4))
        runTowerScene(t);
    else if (within(t, 180.4, 196.8))
        runBlueCubesScene(t);
    else if (within(t, 196.8, 213.0))
        runWaterScene(t);
    else if (within(t, 213.0, 262.4))
        runOctopusScene(t);
    else
        runRainScene(t);
}
