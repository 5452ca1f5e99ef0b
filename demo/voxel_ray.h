// One ray of the voxel landscape: the terrain height under each of its samples and the row that
// height projects to, before any drawing. A plain path and an SSE2 path that gives the same
// floats and rows wherever it is chosen.
#pragma once
#include "demo/voxel_sampling.h"

#include <cstdint>

struct VoxelRay {
    const uint32_t* heightMap;  // 256 × 256, the height in the bits of mx
    uint32_t mx, my;            // coordinate masks
    float dirX, dirY;           // heading
    float camX, camY;           // start
    float cameraHeight;
    const float* scales;  // perspective scale per sample
};

// heights[s] is the bilinear height at distance s, tops[s] its clamped projected top.
void sampleRayPlain(const VoxelRay& ray, float* heights, int* tops);
void sampleRaySse2(const VoxelRay& ray, float* heights, int* tops);

// True when every sample of every ray from (camX, camY) converts to integers without
// saturating, where the SSE2 conversions agree with the plain path.
bool raySse2Applies(float camX, float camY);

// The colour map's side: bilinear red, green and blue at (px, py), each truncated, then pulled
// toward the fog colour by fog (0 for none), packed as R << 16 | G << 8 | B with channels as
// they come (extrapolating weights may leave 0 .. 255).
struct VoxelColourMap {
    const uint32_t* pixels;  // 256 × 256
    uint32_t mx, my;
    uint32_t fogColour;
};

uint32_t sampleColourPlain(const VoxelColourMap& map, float px, float py, float fog);
// The same colour for px and py where raySse2Applies holds for the camera.
uint32_t sampleColourSse2(const VoxelColourMap& map, float px, float py, float fog);
