// The six scenes of the last block, from 147.5 s to the end.
#pragma once
#include <cstdint>

void runPlaneFlightScene(float t);  // 147.5 .. 164
void runTowerScene(float t);        // 164 .. 180.4
void runBlueCubesScene(float t);    // 180.4 .. 196.8
void runWaterScene(float t);        // 196.8 .. 213
void runOctopusScene(float t);      // 213 .. 262.4
void runRainScene(float t);         // 262.4 onward

// The black frame around the water picture (the water and rain scenes).
void drawWaterBorder(uint32_t* pixels);

// The cubes scene's extra turn, set in beat windows and held between them (never reset).
extern float cubeStepAngle;
void updateCubeStepAngle(float t);

// The octopus's lift and depth, each set in its own window and held (never reset).
extern float octopusLift;
extern float octopusDepth;
void updateOctopusPlacement(float t);
