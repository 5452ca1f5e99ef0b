// The distortion grid: one node every 8 pixels holding a texture coordinate and a distance
// shade. Generators fill or displace the nodes each frame; draw() renders every 8 × 8 cell as
// two affine-textured triangles (or, shaded, two grey Gouraud triangles).
#pragma once
#include "3d/math/vector.h"

#include <cstdint>
#include <vector>

struct GridNode {
    float unusedA = 0.0f;
    float unusedB = 0.0f;
    float shade = 0.0f;  // 0 far .. 63 near
    float u = 0.0f;      // texture column, texels
    float v = 0.0f;      // texture row, texels
    float unusedC = 0.0f;
    float unusedD = 0.0f;
};

struct WarpGrid {
    GridNode* nodes = nullptr;  // nodes[i + j × columns]
    int32_t columns = 0;        // width / 8 + 1
    int32_t rows = 0;           // height / 8 + 1
    int32_t nodeCount = 0;
    float focal = 0.0f;           // tracers: grid cells per unit of ray slope
    int32_t planeDistance = 0;    // plane tracer
    int32_t tunnelRadius = 0;     // tunnel tracer
    uint8_t shaded = 0;           // 0 textured, non-zero shaded

    static WarpGrid create(int width, int height);
    void reset(float offsetU, float offsetV);
    void ripple(float frequency, float phase, float amplitude);
    void wobble(float freqU, float freqV, float phaseU, float phaseV, float ampU, float ampV);
    void swirl(float time);
    void draw(uint32_t* pixels, const uint32_t* texture);

    // Tracers: every node from one ray (angles in degrees).
    void plane(Vector3 position, Vector3 anglesDegrees);
    void tunnel(Vector3 position, Vector3 anglesDegrees);
};

Vector3 rotateByAngles(Vector3 direction, float alpha, float beta, float gamma);
