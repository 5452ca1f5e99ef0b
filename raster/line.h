// Single-pixel lines: the minor axis steps before each pixel is written, the major axis after;
// the end point is not written. Every pixel is clipped to the 320 × 200 working area.
#pragma once
#include <cstdint>

void drawLine(uint32_t* pixels, int x0, int y0, int x1, int y1, uint32_t colour);
void drawLineStride(uint32_t* pixels, int x0, int y0, int x1, int y1, int stride, uint32_t colour);
