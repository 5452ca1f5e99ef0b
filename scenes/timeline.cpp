/*
 * Maps the demo time to one block and runs it. The spectrum is refilled after the first three
 * blocks' turn and before the last two, so the twister and final blocks see this pass's values,
 * the earlier ones those of the pass before.
 */
#include "scenes/timeline.h"

#include "scenes/scene_bounds.h"

float spectrum[SPECTRUM_SIZE];

TimelineBlock chooseTimelineBlock(float t)
{
    const double time = t;
    if (time < sceneEnd(SCENE_OPENING))
        return BLOCK_OPENING;
    if (time < sceneEnd(SCENE_DUNES))
        return BLOCK_DUNES;
    if (time < sceneEnd(SCENE_CUBES))
        return BLOCK_CUBES;
    if (time < sceneEnd(SCENE_TWISTER))
        return BLOCK_TWISTER;
    return BLOCK_FINAL;
}

void runTimeline(float t, MusicClock& music)
{
    const TimelineBlock block = chooseTimelineBlock(t);
    if (block == BLOCK_OPENING)
        runOpeningBlock(t);
    if (block == BLOCK_DUNES)
        runDuneBlock(t);
    if (block == BLOCK_CUBES)
        runCubeBlock(t);
    music.fetchSpectrum(spectrum);
    if (block == BLOCK_TWISTER)
        runTwisterBlock(t);
    if (block == BLOCK_FINAL)
        runFinalBlock(t);
}
