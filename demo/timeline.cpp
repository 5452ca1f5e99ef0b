/*
 * Picks one of five blocks from the music time and runs it.
 */
#include "demo/timeline.h"

float spectrum[SPECTRUM_SIZE];

TimelineBlock chooseTimelineBlock(float t)
{
    const double time = t;
    // Each bound belongs to the later block: exactly 32.5 gives BLOCK_DUNES.
    if (time < 32.5)
        return BLOCK_OPENING;
    if (time < 82.1)
        return BLOCK_DUNES;
    if (time < 114.8)
        return BLOCK_CUBES;
    if (time < 147.5)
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
    // Fetched on every frame, but after the first three blocks: only the last two run with this
    // frame's values.
    music.fetchSpectrum(spectrum);
    if (block == BLOCK_TWISTER)
        runTwisterBlock(t);
    if (block == BLOCK_FINAL)
        runFinalBlock(t);
}
