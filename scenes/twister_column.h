// The twister block's square column, built one scan line at a time: each line is a square of
// four edges turned about the vertical axis, drawn as textured spans with outlines.
#pragma once
#include "math/vector.h"

#include <cstdint>

// dst = src turned about the y axis by angle (radians).
void rotateAboutY(Vector3& dst, const Vector3& src, float angle);

// One textured span of row y, |x1 − x0| pixels from min(x0, x1), reading texture row
// textureRow (row stride 256) from column 0 toward 255; clipped to 320 × 200.
void drawTexturedSpan(uint32_t* dst, const uint32_t* texture, int x0, int x1, int y, int textureRow);

// Draws the whole column for time t: spans into spanPixels (texture columnTexture), outlines
// into outlinePixels, centred on column centreX. Both targets are 320 × 200.
void drawTwistingColumn(uint32_t* spanPixels, uint32_t* outlinePixels, const uint32_t* columnTexture, int centreX,
                        float t);
