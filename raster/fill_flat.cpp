// fillTriangleFlat: the solid-colour member of the 16.16 filler family.
//
// Vertices are sorted by y; the long edge 0→2 and the short edges 0→1 then 1→2 are stepped in
// 16.16, and each row fills the columns between the two edges' integer parts. Rows and columns
// outside pitch × 200 are skipped by starting the edges at the first visible row (the same
// wrapped values the row-by-row additions would give), so far-off vertices cost nothing.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"

#include <cassert>
#include <cstddef>

namespace {

struct FlatEdge {
    Fixed16 x;
    Fixed16 slope;
};

// Edge from (xa, ya) to (xb, yb) placed at row y (which may lie anywhere at or after ya).
FlatEdge edgeAtRow(int xa, int ya, int xb, int yb, int y)
{
    const int32_t dy = wrapSub(yb, ya);
    FlatEdge edge;
    edge.slope = fixedSlope(toFixed(wrapSub(xb, xa)), dy);
    edge.x = stepBy(toFixed(xa), edge.slope, static_cast<int64_t>(y) - ya);
    return edge;
}

void fillRows(uint32_t* pixels, int pitch, ClippedRows rows, FlatEdge a, FlatEdge b,
              uint32_t colour)
{
    for (int y = rows.first; y < rows.end; ++y) {
        int left = a.x >> FIXED_FRACTION_BITS;
        int right = b.x >> FIXED_FRACTION_BITS;
        if (left > right) swapInts(left, right);
        if (left < 0) left = 0;
        if (right > pitch) right = pitch;
        uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = left; x < right; ++x) row[x] = colour;
        a.x = wrapAdd(a.x, a.slope);
        b.x = wrapAdd(b.x, b.slope);
    }
}

}  // namespace

void fillTriangleFlat(uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, int x2, int y2,
                      uint32_t colour)
{
    assert(pitch > 0);
    if ((x0 == x1 && x1 == x2) || (y0 == y1 && y1 == y2)) return;

    // Three conditional exchanges; equal y values never move.
    if (y0 > y1) { swapInts(x0, x1); swapInts(y0, y1); }
    if (y0 > y2) { swapInts(x0, x2); swapInts(y0, y2); }
    if (y1 > y2) { swapInts(x1, x2); swapInts(y1, y2); }

    const ClippedRows upper = clipRows(y0, y1);
    if (upper.first < upper.end)
        fillRows(pixels, pitch, upper, edgeAtRow(x0, y0, x2, y2, upper.first),
                 edgeAtRow(x0, y0, x1, y1, upper.first), colour);

    const ClippedRows lower = clipRows(y1, y2);
    if (lower.first < lower.end)
        fillRows(pixels, pitch, lower, edgeAtRow(x0, y0, x2, y2, lower.first),
                 edgeAtRow(x1, y1, x2, y2, lower.first), colour);
}
