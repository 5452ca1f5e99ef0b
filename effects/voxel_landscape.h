// The dune scene's height-field landscape: one ray per screen column over a 256 × 256 colour map
// and height map, drawn bottom-up as a floating horizon.
#pragma once
#include <cstdint>

// Both maps hold 256 × 256 texels read with a row stride of 256 (the height is the low byte of
// the height map's pixels); a colour map with fewer texels draws nothing. Reads past the last
// texel wrap to the first. The target is 320 × 200 and only drawn where terrain shows.
void renderVoxelLandscape(uint32_t* target, const uint32_t* colourMap, int colourMapWidth, int colourMapHeight,
                          const uint32_t* heightMap, float camX, float camY, int8_t turnSteps, int fogToggle);

// x − trunc(x): negative for negative x.
float fraction(float x);
// Rows min(y0, y1) .. max(y0, y1) − 1 of column x in a 320 × 200 image, from colourA on the
// first row toward colourB by 1 / (|y0 − y1| + 1) per row. Rows outside the image are skipped.
void drawGradientColumn(uint32_t* pixels, int x, int y0, int y1, uint32_t colourA, uint32_t colourB);
