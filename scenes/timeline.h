// The timeline: exactly one top-level block runs per pass, chosen by the demo time.
#pragma once
#include "core/music_clock.h"

// The blocks' bounds are those of their scenes in scenes/scene_bounds.h; the last block holds the
// six scenes from the plane flight on.
enum TimelineBlock {
    BLOCK_OPENING,  // below 32.5 s (negative times included)
    BLOCK_DUNES,    // 32.5 .. 82.1 s
    BLOCK_CUBES,    // 82.1 .. 114.8 s
    BLOCK_TWISTER,  // 114.8 .. 147.5 s
    BLOCK_FINAL,    // 147.5 s and above
};

// Bounds are compared as 64-bit floats against the 32-bit time; lower bounds inclusive.
TimelineBlock chooseTimelineBlock(float t);

// Runs the block for t. The music's spectrum is fetched on every pass between the cube block
// and the twister block, whatever the time.
void runTimeline(float t, MusicClock& music);

// The music's spectrum of this pass (512 magnitudes).
extern float spectrum[SPECTRUM_SIZE];

// The five blocks (program/block_*.cpp).
void runOpeningBlock(float t);
void runDuneBlock(float t);
void runCubeBlock(float t);
void runTwisterBlock(float t);
void runFinalBlock(float t);
