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
    const float* scales;        // perspective scale per sample
};

// heights[s] is the bilinear height at distance s, tops[s] its clamped projected top.
void sampleRayPlain(const VoxelRay& ray, float* heights, int* tops);
void sampleRaySse2(const VoxelRay& ray, float* heights, int* tops);

// True when every sample of every ray from (camX, camY) converts to integers without
// saturating, where the SSE2 conversions agree with the plain path.
bool raySse2Applies(float camX, float camY);
