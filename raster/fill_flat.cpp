// fillTriangleFlat: the solid-colour member of the 16.16 filler family.
//
// The sort, the edges and the halves come from triangle_setup.h (no attributes); each row
// fills the columns between the two edges' integer parts, smaller first, cut to the pitch.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"
#include "raster/triangle_setup.h"

#include <cassert>
#include <cstddef>

namespace {

void fillRows(uint32_t* pixels, int pitch, const TriangleHalf& half, uint32_t colour)
{
    Fixed16 a = half.longEdge.x, b = half.shortEdge.x;
    const Fixed16 da = half.longEdge.dx, db = half.shortEdge.dx;
    for (int y = half.rows.first; y < half.rows.end; ++y) {
        int left = a >> FIXED_FRACTION_BITS;
        int right = b >> FIXED_FRACTION_BITS;
        if (left > right)
            swapInts(left, right);
        if (left < 0)
            left = 0;
        if (right > pitch)
            right = pitch;
        uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = left; x < right; ++x)
            row[x] = colour;
        a = wrapAdd(a, da);
        b = wrapAdd(b, db);
    }
}

}  // namespace

void fillTriangleFlat(uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour)
{
    assert(pitch > 0);
    if ((x0 == x1 && x1 == x2) || (y0 == y1 && y1 == y2))
        return;

    const SortedTriangle triangle = sortByY(SetupVertex{x0, y0, {}}, SetupVertex{x1, y1, {}}, SetupVertex{x2, y2, {}});
    TriangleHalf half;
    if (setupHalf(triangle, UPPER_HALF, 0, half))
        fillRows(pixels, pitch, half, colour);
    if (setupHalf(triangle, LOWER_HALF, 0, half))
        fillRows(pixels, pitch, half, colour);
}
