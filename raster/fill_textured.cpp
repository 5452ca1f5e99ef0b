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

void fillGridCellTextured(uint32_t* pixels, int pitch, int x, int y, const int u[4], const int v[4],
                          const uint32_t* texture)
{
    assert(pitch > 0);
    constexpr int CELL = 8;
    // Cells that reach past the clip rectangle take the general filler, which clips.
    if (x < 0 || y < 0 || y + CELL > WORKING_HEIGHT || x + CELL > pitch || x + CELL >= 32768) {
        fillTriangleTextured(pixels, pitch, x, y, u[0], v[0], x, y + CELL, u[2], v[2], x + CELL, y + CELL, u[3], v[3],
                             texture, 256);
        fillTriangleTextured(pixels, pitch, x, y, u[0], v[0], x + CELL, y, u[1], v[1], x + CELL, y + CELL, u[3], v[3],
                             texture, 256);
        return;
    }
    const Width256 address;
    // The edges' per-row steps: A→D (the diagonal both triangles share), A→C and B→D.
    const Fixed16 diagonalU = fixedSlope(toFixed(wrapSub(u[3], u[0])), CELL);
    const Fixed16 diagonalV = fixedSlope(toFixed(wrapSub(v[3], v[0])), CELL);
    const Fixed16 leftU = fixedSlope(toFixed(wrapSub(u[2], u[0])), CELL);
    const Fixed16 leftV = fixedSlope(toFixed(wrapSub(v[2], v[0])), CELL);
    const Fixed16 rightU = fixedSlope(toFixed(wrapSub(u[3], u[1])), CELL);
    const Fixed16 rightV = fixedSlope(toFixed(wrapSub(v[3], v[1])), CELL);
    uint32_t* const cell = pixels + static_cast<std::ptrdiff_t>(y) * pitch + x;

    // Lower-left triangle A, C, D: row r runs from the left edge (column 0) to the diagonal
    // (column r, not included); row 0 is empty.
    for (int r = 1; r < CELL; ++r) {
        Fixed16 su = stepBy(toFixed(u[0]), leftU, r);
        Fixed16 sv = stepBy(toFixed(v[0]), leftV, r);
        const Fixed16 du = fixedSlope(wrapSub(stepBy(toFixed(u[0]), diagonalU, r), su), r);
        const Fixed16 dv = fixedSlope(wrapSub(stepBy(toFixed(v[0]), diagonalV, r), sv), r);
        uint32_t* row = cell + static_cast<std::ptrdiff_t>(r) * pitch;
        for (int i = 0; i < r; ++i) {
            row[i] = texture[address.texel(su, sv)];
            su = wrapAdd(su, du);
            sv = wrapAdd(sv, dv);
        }
    }
    // Upper-right triangle A, B, D: row r runs from the diagonal (column r) to the right edge.
    for (int r = 0; r < CELL; ++r) {
        Fixed16 su = stepBy(toFixed(u[0]), diagonalU, r);
        Fixed16 sv = stepBy(toFixed(v[0]), diagonalV, r);
        const Fixed16 du = fixedSlope(wrapSub(stepBy(toFixed(u[1]), rightU, r), su), CELL - r);
        const Fixed16 dv = fixedSlope(wrapSub(stepBy(toFixed(v[1]), rightV, r), sv), CELL - r);
        uint32_t* row = cell + static_cast<std::ptrdiff_t>(r) * pitch;
        for (int i = r; i < CELL; ++i) {
            row[i] = texture[address.texel(su, sv)];
            su = wrapAdd(su, du);
            sv = wrapAdd(sv, dv);
        }
    }
}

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
