// The cube block (82.1 s to 114.8 s): a cube model tumbling over a scrolling, rippling floor
// with scrolling line bars, jolted on every beat.
#pragma once

// What the block keeps from frame to frame; never reset, so a backward seek continues from
// the last values.
struct CubeBlockState {
    int cubeIndex = 1;
    float beatTilt = 0.0f;
    float beatKick = 0.0f;
    float swayX = 0.0f;
    float swayY = 0.0f;
    float dive = 0.0f;
};

extern CubeBlockState cubeBlock;

// Steps 7 and 8 of a frame: a beat window picks the tilt, the kick and the model; the kick
// then decays by 2 a frame.
void applyCubeBeats(CubeBlockState& state, float t);
