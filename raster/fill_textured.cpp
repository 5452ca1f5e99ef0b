// fillTriangleTextured: the affine texture mapper of the 16.16 filler family.
//
// The sort, the edges (x, u, v in 16.16) and the halves come from triangle_setup.h. In a row
// the edge with the smaller x is the left one; u and v step across the span from the left
// edge's values, with no sub-pixel correction, and the texel address
// (u & 255) + (v & 255) × textureWidth tiles any texture as 256 × 256. Clipped columns are
// stepped over in one multiplication rather than one by one, which gives the same wrapped values.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"
#include "raster/triangle_setup.h"

#include <cassert>
#include <cstddef>

namespace {

constexpr int U = 0, V = 1, ATTRIBUTES = 2;

// The texel address of (u, v) in 16.16; a 256-wide texture (the usual case) puts v's byte in
// the address's second byte without a multiplication.
struct AnyWidth {
    int textureWidth;
    int texel(Fixed16 u, Fixed16 v) const
    {
        return ((u >> FIXED_FRACTION_BITS) & 255) + ((v >> FIXED_FRACTION_BITS) & 255) * textureWidth;
    }
};

struct Width256 {
    int texel(Fixed16 u, Fixed16 v) const
    {
        return ((u >> FIXED_FRACTION_BITS) & 255) | ((v >> (FIXED_FRACTION_BITS - 8)) & 0xFF00);
    }
};

template <typename Address>
void drawSpan(uint32_t* row, int pitch, const StepEdge& a, const StepEdge& b, const uint32_t* texture, Address address)
{
    if (a.x == b.x)
        return;
    const StepEdge& left = a.x < b.x ? a : b;
    const StepEdge& right = a.x < b.x ? b : a;
    const int xs = left.x >> FIXED_FRACTION_BITS;
    const int xe = right.x >> FIXED_FRACTION_BITS;
    const int width = xe - xs;  // 0 .. 65535
    const Fixed16 du = fixedSlope(wrapSub(right.values[U], left.values[U]), width);
    const Fixed16 dv = fixedSlope(wrapSub(right.values[V], left.values[V]), width);

    // Columns left of 0 are clipped, but the coordinates keep stepping across them.
    const int first = xs < 0 ? 0 : xs;
    const int end = xe > pitch ? pitch : xe;
    Fixed16 u = stepBy(left.values[U], du, static_cast<int64_t>(first) - xs);
    Fixed16 v = stepBy(left.values[V], dv, static_cast<int64_t>(first) - xs);
    for (int x = first; x < end; ++x) {
        row[x] = texture[address.texel(u, v)];
        u = wrapAdd(u, du);
        v = wrapAdd(v, dv);
    }
}

template <typename Address>
void drawRows(uint32_t* pixels, int pitch, const TriangleHalf& half, const uint32_t* texture, Address address)
{
    StepEdge a = half.longEdge, b = half.shortEdge;
    for (int y = half.rows.first; y < half.rows.end; ++y) {
        drawSpan(pixels + static_cast<std::ptrdiff_t>(y) * pitch, pitch, a, b, texture, address);
        advanceEdge(a, ATTRIBUTES);
        advanceEdge(b, ATTRIBUTES);
    }
}

template <typename Address>
void drawTriangle(uint32_t* pixels, int pitch, const SortedTriangle& triangle, const uint32_t* texture, Address address)
{
    TriangleHalf half;
    // One call site for both halves keeps the row loop inlined with its edges in registers.
    for (int which = UPPER_HALF; which <= LOWER_HALF; ++which)
        if (setupHalf(triangle, which, ATTRIBUTES, half))
            drawRows(pixels, pitch, half, texture, address);
}

}  // namespace

void fillTriangleTextured(uint32_t* pixels, int pitch, int x0, int y0, int u0, int v0, int x1, int y1, int u1, int v1,
                          int x2, int y2, int u2, int v2, const uint32_t* texture, int textureWidth)
{
    assert(pitch > 0);
    const SortedTriangle triangle =
        sortByY(SetupVertex{x0, y0, {u0, v0}}, SetupVertex{x1, y1, {u1, v1}}, SetupVertex{x2, y2, {u2, v2}});
    if (textureWidth == 256)
        drawTriangle(pixels, pitch, triangle, texture, Width256{});
    else
        drawTriangle(pixels, pitch, triangle, texture, AnyWidth{textureWidth});
}
