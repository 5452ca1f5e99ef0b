// The voxel landscape's map sampling, shared by the ray marcher and its colour look-ups: linear
// texel addressing over 256 × 256 maps, bilinear weights and the clamped projection of a height.
#pragma once
#include "math/trunc_to_int.h"

#include <cstdint>

constexpr int VOXEL_SAMPLES = 160;  // per ray, at distances 0 .. 159
constexpr uint32_t VOXEL_MAP_STRIDE = 256;
constexpr uint32_t VOXEL_MAP_INDEX_MASK = 0xFFFF;  // 256 × 256 texels
constexpr int VOXEL_TOP_MIN = 2;
constexpr int VOXEL_TOP_MAX = 199;

// Linear indices of the 2 × 2 texels whose top-left one is at `base`.
struct TexelQuad {
    uint32_t i00, i10, i01, i11;
};

inline TexelQuad quadAt(uint32_t base)
{
    return TexelQuad{base & VOXEL_MAP_INDEX_MASK, (base + 1) & VOXEL_MAP_INDEX_MASK,
                     (base + VOXEL_MAP_STRIDE) & VOXEL_MAP_INDEX_MASK,
                     (base + VOXEL_MAP_STRIDE + 1) & VOXEL_MAP_INDEX_MASK};
}

// The bilinear weights of the four texels, in quad order. A negative fraction (negative map
// coordinates) extrapolates, as it should.
struct Weights {
    float w00, w10, w01, w11;
};

inline Weights weightsFor(float fx, float fy)
{
    return Weights{(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
}

inline float blend(float a, float b, float c, float d, const Weights& w)
{
    return a * w.w00 + b * w.w10 + c * w.w01 + d * w.w11;
}

inline float heightAt(const uint32_t* heightMap, const TexelQuad& q, const Weights& w, uint32_t mask)
{
    return blend(static_cast<float>(heightMap[q.i00] & mask), static_cast<float>(heightMap[q.i10] & mask),
                 static_cast<float>(heightMap[q.i01] & mask), static_cast<float>(heightMap[q.i11] & mask), w);
}

inline int projectedTop(float height, float cameraHeight, float scale)
{
    const int top = truncToInt((height - cameraHeight) * scale);
    if (top >= VOXEL_TOP_MAX)
        return VOXEL_TOP_MAX;
    if (top < VOXEL_TOP_MIN)
        return VOXEL_TOP_MIN;
    return top;
}
