// The dune scene's height-field landscape: one ray per screen column over a 256 × 256 colour map
// and height map, drawn bottom-up as a floating horizon.
#pragma once
#include <cstdint>

void renderVoxelLandscape(uint32_t* target, const uint32_t* colourMap, int colourMapWidth,
                          int colourMapHeight, const uint32_t* heightMap, float camX, float camY,
                          int8_t turnSteps, int fogToggle);

float fraction(float x);
void drawGradientColumn(uint32_t* pixels, int x, int y0, int y1, uint32_t colourA, uint32_t colourB);
