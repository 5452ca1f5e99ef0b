// The bilinear zoom of one quadrant of a pixel buffer (used by ImageSet::zoomAbout).
#pragma once
#include <cstdint>

void zoomQuadrant(uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1, double scale);
