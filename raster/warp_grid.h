// The distortion grid: one node every 8 pixels holding a texture coordinate and a distance
// shade. Generators fill or displace the nodes each frame; draw() renders every 8 × 8 cell as
// two affine-textured triangles (or, shaded, two grey Gouraud triangles).
#pragma once
#include "math/vector.h"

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

// Where the swirl's three centres are at one moment, in node units (column, row).
struct SwirlCentres {
    float x[3] = {0.0f, 0.0f, 0.0f};
    float y[3] = {0.0f, 0.0f, 0.0f};
};

struct WarpGrid {
    GridNode* nodes = nullptr;  // nodes[i + j × columns]
    int32_t columns = 0;        // width / 8 + 1
    int32_t rows = 0;           // height / 8 + 1
    int32_t nodeCount = 0;
    float focal = 0.0f;         // tracers: grid cells per unit of ray slope
    int32_t planeDistance = 0;  // plane tracer
    int32_t tunnelRadius = 0;   // tunnel tracer
    uint8_t shaded = 0;         // 0 textured, non-zero shaded

    static WarpGrid create(int width, int height);
    void reset(float offsetU, float offsetV);
    void ripple(float frequency, float phase, float amplitude);
    void wobble(float freqU, float freqV, float phaseU, float phaseV, float ampU, float ampV);
    void swirl(float time);  // swirlAbout(swirlCentres(time), time)
    SwirlCentres swirlCentres(float time) const;
    // Each centre turns the nodes around it by the angle `time`, pulling with 1 / distance²;
    // a centre exactly on a node adds nothing at that node.
    void swirlAbout(const SwirlCentres& centres, float time);
    // Row stride 8 × (columns − 1); the texture is a 256 × 256 tile (at least 65536 pixels).
    // Coordinates are moved by whole tiles before filling, which draws the same texels; corners
    // of one cell more than 16383 texels apart are held at that distance.
    void draw(uint32_t* pixels, const uint32_t* texture);

    // Tracers: every node from one ray (angles in degrees); focal must not be 0. A ray with no
    // hit (level with the planes, or missing the tube from a camera outside it) stores u = v = 0
    // and shade 0; a hit behind the eye stores shade 0.
    void plane(Vector3 position, Vector3 anglesDegrees);
    void tunnel(Vector3 position, Vector3 anglesDegrees);
};

Vector3 rotateByAngles(Vector3 direction, float alpha, float beta, float gamma);
