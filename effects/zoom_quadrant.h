// The bilinear zoom of one quadrant of a pixel buffer (used by ImageSet::zoomAbout).
//
// Rows are walked from y0 toward y1 and, in each, columns from x0 toward x1 (a walk toward a
// larger value stops before it, one toward a smaller value includes it); every pixel takes the
// bilinear sample at (x + (x − x0) × scale, y + (y − y0) × scale). Taps outside the buffer read
// the last tap that was inside (the nearest pixel if none was yet). Walk positions outside the
// buffer are skipped, so any corners may be given.
#pragma once
#include <cstdint>

void zoomQuadrant(uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1, double scale);

// The same zoom done strictly pixel by pixel in walk order; zoomQuadrant works two rows side by
// side where neither can see the other's new pixels, and must give exactly these bytes.
void zoomQuadrantInOrder(uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1, double scale);
