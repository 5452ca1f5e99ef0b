// One ray of the voxel landscape: the terrain height under each of its samples and the row that
// height projects to, before any drawing; the colour under a sample; the sky's gradient. One
// table per instruction set (voxel_ray_sse2.cpp, voxel_ray_neon.cpp), each giving the plain
// table's floats, rows and words wherever it is chosen.
#pragma once
#include "core/cpu_features.h"
#include "effects/voxel_sampling.h"

#include <cstdint>

struct VoxelRay {
    const uint32_t* heightMap;  // 256 × 256, the height in the bits of mx
    uint32_t mx, my;            // coordinate masks
    float dirX, dirY;           // heading
    float camX, camY;           // start
    float cameraHeight;
    const float* scales;  // perspective scale per sample
};

// True when every sample of every ray from (camX, camY) converts to integers without
// saturating, where the vector conversions agree with the plain path: the vector tables' rays
// and colours are used only then.
bool rayVectorApplies(float camX, float camY);

// The colour map's side: bilinear red, green and blue at (px, py), each truncated, then pulled
// toward the fog colour by fog (0 for none), packed as R << 16 | G << 8 | B with channels as
// they come (extrapolating weights may leave 0 .. 255).
struct VoxelColourMap {
    const uint32_t* pixels;  // 256 × 256
    uint32_t mx, my;
    uint32_t fogColour;
};

struct VoxelKernels {
    // heights[s] is the bilinear height at distance s, tops[s] its clamped projected top.
    void (*sampleRay)(const VoxelRay& ray, float* heights, int* tops);
    // The colour under (px, py); the vector tables' only where rayVectorApplies holds.
    uint32_t (*sampleColour)(const VoxelColourMap& map, float px, float py, float fog);
    // count pixels stride apart, from p on: each channel a·(1 − f) + b·f of colourA and colourB
    // in float, truncated and held to 0 .. 255, with f advancing by step per pixel.
    void (*gradientRun)(uint32_t* p, int count, int stride, uint32_t colourA, uint32_t colourB, float f, float step);
};

// The fastest table this CPU runs, chosen on first use.
const VoxelKernels& voxelKernels();

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const VoxelKernels* voxelKernelsFor(SimdLevel level);

// Per instruction set; defined only where compiled in.
extern const VoxelKernels SCALAR_VOXEL_KERNELS;
extern const VoxelKernels SSE2_VOXEL_KERNELS;
extern const VoxelKernels NEON_VOXEL_KERNELS;
