// fillTriangleTextured: the affine texture mapper of the 16.16 filler family.
//
// Each edge carries x, u and v in 16.16. In a row the edge with the smaller x is the left one;
// u and v step across the span from the left edge's values, with no sub-pixel correction, and
// the texel address (u & 255) + (v & 255) × textureWidth tiles any texture as 256 × 256.
// Clipped rows and columns are stepped over in one multiplication rather than one by one,
// which gives the same wrapped values.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"

#include <cassert>
#include <cstddef>

namespace {

struct TexturedVertex {
    int x, y, u, v;
};

struct TexturedEdge {
    Fixed16 x, u, v;
    Fixed16 dx, du, dv;
};

void swapVertices(TexturedVertex& a, TexturedVertex& b)
{
    const TexturedVertex t = a;
    a = b;
    b = t;
}

// Edge from a to b placed at row y (at or after a.y).
TexturedEdge edgeAtRow(const TexturedVertex& a, const TexturedVertex& b, int y)
{
    const int32_t dy = wrapSub(b.y, a.y);
    const int64_t rows = static_cast<int64_t>(y) - a.y;
    TexturedEdge edge;
    edge.dx = fixedSlope(toFixed(wrapSub(b.x, a.x)), dy);
    edge.du = fixedSlope(toFixed(wrapSub(b.u, a.u)), dy);
    edge.dv = fixedSlope(toFixed(wrapSub(b.v, a.v)), dy);
    edge.x = stepBy(toFixed(a.x), edge.dx, rows);
    edge.u = stepBy(toFixed(a.u), edge.du, rows);
    edge.v = stepBy(toFixed(a.v), edge.dv, rows);
    return edge;
}

void advance(TexturedEdge& edge)
{
    edge.x = wrapAdd(edge.x, edge.dx);
    edge.u = wrapAdd(edge.u, edge.du);
    edge.v = wrapAdd(edge.v, edge.dv);
}

void drawSpan(uint32_t* row, int pitch, const TexturedEdge& a, const TexturedEdge& b,
              const uint32_t* texture, int textureWidth)
{
    if (a.x == b.x) return;
    const TexturedEdge& left = a.x < b.x ? a : b;
    const TexturedEdge& right = a.x < b.x ? b : a;
    const int xs = left.x >> FIXED_FRACTION_BITS;
    const int xe = right.x >> FIXED_FRACTION_BITS;
    const int width = xe - xs;  // 0 .. 65535
    const Fixed16 du = fixedSlope(wrapSub(right.u, left.u), width);
    const Fixed16 dv = fixedSlope(wrapSub(right.v, left.v), width);

    // Columns left of 0 are clipped, but the coordinates keep stepping across them.
    const int first = xs < 0 ? 0 : xs;
    const int end = xe > pitch ? pitch : xe;
    Fixed16 u = stepBy(left.u, du, static_cast<int64_t>(first) - xs);
    Fixed16 v = stepBy(left.v, dv, static_cast<int64_t>(first) - xs);
    for (int x = first; x < end; ++x) {
        const int texel = ((u >> FIXED_FRACTION_BITS) & 255) +
                          ((v >> FIXED_FRACTION_BITS) & 255) * textureWidth;
        row[x] = texture[texel];
        u = wrapAdd(u, du);
        v = wrapAdd(v, dv);
    }
}

void drawRows(uint32_t* pixels, int pitch, ClippedRows rows, TexturedEdge a, TexturedEdge b,
              const uint32_t* texture, int textureWidth)
{
    for (int y = rows.first; y < rows.end; ++y) {
        drawSpan(pixels + static_cast<std::ptrdiff_t>(y) * pitch, pitch, a, b, texture, textureWidth);
        advance(a);
        advance(b);
    }
}

}  // namespace

void fillTriangleTextured(uint32_t* pixels, int pitch,
                          int x0, int y0, int u0, int v0,
                          int x1, int y1, int u1, int v1,
                          int x2, int y2, int u2, int v2,
                          const uint32_t* texture, int textureWidth)
{
    assert(pitch > 0);
    TexturedVertex p0{x0, y0, u0, v0}, p1{x1, y1, u1, v1}, p2{x2, y2, u2, v2};
    // Three conditional exchanges of whole vertices; equal y values never move.
    if (p0.y > p1.y) swapVertices(p0, p1);
    if (p0.y > p2.y) swapVertices(p0, p2);
    if (p1.y > p2.y) swapVertices(p1, p2);

    const ClippedRows upper = clipRows(p0.y, p1.y);
    if (upper.first < upper.end)
        drawRows(pixels, pitch, upper, edgeAtRow(p0, p2, upper.first),
                 edgeAtRow(p0, p1, upper.first), texture, textureWidth);

    const ClippedRows lower = clipRows(p1.y, p2.y);
    if (lower.first < lower.end)
        drawRows(pixels, pitch, lower, edgeAtRow(p0, p2, lower.first),
                 edgeAtRow(p1, p2, lower.first), texture, textureWidth);
}
