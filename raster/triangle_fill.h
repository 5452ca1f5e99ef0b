// The four triangle fillers: flat, affine-textured, Gouraud and perspective-correct.
//
// The three integer fillers share one scheme: vertices sorted by y, edges and attributes
// stepped in 16.16, an upper and a lower half, rows y0 .. y2−1 and columns from the left edge's
// integer part up to (not including) the right edge's. The clipped fillers test every pixel
// against pitch × 200, the working height, whatever the buffer's real height.
#pragma once
#include <cstdint>

void fillTriangleFlat(uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour);

// Texel address (u & 255) + (v & 255) × textureWidth: any texture is a repeating 256 × 256 tile.
void fillTriangleTextured(uint32_t* pixels, int pitch, int x0, int y0, int u0, int v0, int x1, int y1, int u1, int v1,
                          int x2, int y2, int u2, int v2, const uint32_t* texture, int textureWidth);

// One 8 × 8 cell of the distortion grid with a 256-wide texture: corners A (x, y), B (x + 8, y),
// C (x, y + 8) and D (x + 8, y + 8) with texels u[0..3], v[0..3] in that order. Exactly the
// pixels of fillTriangleTextured over A, C, D and then A, B, D, without the general set-up.
void fillGridCellTextured(uint32_t* pixels, int pitch, int x, int y, const int u[4], const int v[4],
                          const uint32_t* texture);

// Colour channels 0..255 per vertex, interpolated; clipped to pitch × 200 like the others.
void fillTriangleGouraud(uint32_t* pixels, int pitch, int x0, int y0, int r0, int g0, int b0, int x1, int y1, int r1,
                         int g1, int b1, int x2, int y2, int r2, int g2, int b2);

// One 8 × 8 cell of the distortion grid in grey: corners A (x, y), B (x + 8, y), C (x, y + 8),
// D (x + 8, y + 8) with grey levels grey[0..3]. Exactly the pixels of fillTriangleGouraud over
// A, C, D and then A, B, D with every channel at the corner's level.
void fillGridCellGrey(uint32_t* pixels, int pitch, int x, int y, const int grey[4]);

// One row of the Gouraud filler: columns min(xa, xb) .. max(xa, xb) − 1; colours in 16.16.
// Clipped to pitch × 200 like the triangle, the colours stepping across clipped columns.
void fillGouraudSpan(uint32_t* pixels, int pitch, int xa, int xb, int ra, int ga, int ba, int rb, int gb, int bb,
                     int y);

// Floating point with sub-pixel placement and one division per pixel; destination 320 wide,
// texture exactly 256 × 256, clipped to 320 × 200. A triangle with a non-finite position or
// 1/z (z = 0 included), or a coordinate beyond ±262144 pixels, is not drawn.
void fillTrianglePerspective(uint32_t* pixels, float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                             float y2, float z2, float u0, float v0, float u1, float v1, float u2, float v2,
                             const uint32_t* texture);
