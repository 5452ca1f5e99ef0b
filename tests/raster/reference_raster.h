// Plain transcriptions of the fillers and of the line walk, used as the reference the engine's
// versions are compared with: every row and every column is stepped one by one from the
// vertices, and every pixel is tested with isInsideRect before it is written. Valid only for
// inputs whose 16.16 values do not overflow (coordinates and attributes within ±32767).
#pragma once
#include <cstdint>

void referenceFlat(uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour);
void referenceTextured(uint32_t* pixels, int pitch, int x0, int y0, int u0, int v0, int x1, int y1, int u1, int v1,
                       int x2, int y2, int u2, int v2, const uint32_t* texture, int textureWidth);
// The Gouraud filler with the pitch × 200 clip of the others.
void referenceGouraud(uint32_t* pixels, int pitch, int x0, int y0, int r0, int g0, int b0, int x1, int y1, int r1,
                      int g1, int b1, int x2, int y2, int r2, int g2, int b2);
void referencePerspective(uint32_t* pixels, float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                          float y2, float z2, float u0, float v0, float u1, float v1, float u2, float v2,
                          const uint32_t* texture);
void referenceLine(uint32_t* pixels, int x0, int y0, int x1, int y1, int stride, uint32_t colour);
