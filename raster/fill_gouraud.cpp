// fillTriangleGouraud and fillGouraudSpan: the colour-interpolating member of the 16.16 filler
// family, used by the distortion grid's shaded cells.
//
// Colours travel as three 16.16 channels with the 0..255 value as integer part. Per-column
// steps truncate toward zero, so an interpolated channel never leaves the range of its ends.
// Every pixel is clipped to pitch × 200 like the other fillers; clipped rows and columns are
// stepped over in one multiplication, which gives the same values as stepping one by one.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"
#include "raster/triangle_setup.h"
#include "raster/gouraud_row.h"

#include <cassert>
#include <cstddef>

namespace {

constexpr int R = 0, G = 1, B = 2, ATTRIBUTES = 3;

// The span orders its two ends by x itself, so which edge comes first does not matter.
void drawRows(uint32_t* pixels, int pitch, const TriangleHalf& half)
{
    StepEdge a = half.longEdge, b = half.shortEdge;
    for (int y = half.rows.first; y < half.rows.end; ++y) {
        fillGouraudSpan(pixels, pitch, a.x >> FIXED_FRACTION_BITS, b.x >> FIXED_FRACTION_BITS, a.values[R], a.values[G],
                        a.values[B], b.values[R], b.values[G], b.values[B], y);
        advanceEdge(a, ATTRIBUTES);
        advanceEdge(b, ATTRIBUTES);
    }
}

}  // namespace

void fillGouraudSpan(uint32_t* pixels, int pitch, int xa, int xb, int ra, int ga, int ba, int rb, int gb, int bb, int y)
{
    assert(pitch > 0);
    if (y < 0 || y >= WORKING_HEIGHT)
        return;
    if (xa > xb) {
        swapInts(xa, xb);
        swapInts(ra, rb);
        swapInts(ga, gb);
        swapInts(ba, bb);
    }
    const int64_t width = static_cast<int64_t>(xb) - xa;
    const Fixed16 dr = fixedSlope(wrapSub(rb, ra), width);
    const Fixed16 dg = fixedSlope(wrapSub(gb, ga), width);
    const Fixed16 db = fixedSlope(wrapSub(bb, ba), width);

    const int first = xa < 0 ? 0 : xa;
    const int end = xb > pitch ? pitch : xb;
    const int64_t skipped = static_cast<int64_t>(first) - xa;
    Fixed16 r = stepBy(ra, dr, skipped);
    Fixed16 g = stepBy(ga, dg, skipped);
    Fixed16 b = stepBy(ba, db, skipped);
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    if (end > first)
        gouraudRowKernels().fillRow(row + first, end - first, r, g, b, dr, dg, db);
}

namespace {

// The Gouraud filler's pixel when its three channels hold the same value.
inline uint32_t greyPixel(Fixed16 value)
{
    return static_cast<uint32_t>(value & 0x00ff0000) | static_cast<uint32_t>((value >> 8) & 0x0000ff00) |
           static_cast<uint32_t>(value >> 16);
}

}  // namespace

void fillGridCellGrey(uint32_t* pixels, int pitch, int x, int y, const int grey[4])
{
    assert(pitch > 0);
    constexpr int CELL = 8;
    const int gA = grey[0], gB = grey[1], gC = grey[2], gD = grey[3];
    // Cells that reach past the clip rectangle take the general filler, which clips.
    if (x < 0 || y < 0 || y + CELL > WORKING_HEIGHT || x + CELL > pitch || x + CELL >= 32768) {
        fillTriangleGouraud(pixels, pitch, x, y, gA, gA, gA, x, y + CELL, gC, gC, gC, x + CELL, y + CELL, gD, gD, gD);
        fillTriangleGouraud(pixels, pitch, x, y, gA, gA, gA, x + CELL, y, gB, gB, gB, x + CELL, y + CELL, gD, gD, gD);
        return;
    }
    // The three channels start equal and step equally, so one value stands for all three.
    const Fixed16 diagonal = fixedSlope(toFixed(wrapSub(gD, gA)), CELL);
    const Fixed16 left = fixedSlope(toFixed(wrapSub(gC, gA)), CELL);
    const Fixed16 right = fixedSlope(toFixed(wrapSub(gD, gB)), CELL);
    uint32_t* const cell = pixels + static_cast<std::ptrdiff_t>(y) * pitch + x;

    // Lower-left triangle A, C, D: row r from the left edge (column 0) to the diagonal (column
    // r, not included); upper-right A, B, D: from the diagonal to the right edge.
    for (int r = 1; r < CELL; ++r) {
        Fixed16 value = stepBy(toFixed(gA), left, r);
        const Fixed16 step = fixedSlope(wrapSub(stepBy(toFixed(gA), diagonal, r), value), r);
        uint32_t* row = cell + static_cast<std::ptrdiff_t>(r) * pitch;
        for (int i = 0; i < r; ++i) {
            row[i] = greyPixel(value);
            value = wrapAdd(value, step);
        }
    }
    for (int r = 0; r < CELL; ++r) {
        Fixed16 value = stepBy(toFixed(gA), diagonal, r);
        const Fixed16 step = fixedSlope(wrapSub(stepBy(toFixed(gB), right, r), value), CELL - r);
        uint32_t* row = cell + static_cast<std::ptrdiff_t>(r) * pitch;
        for (int i = r; i < CELL; ++i) {
            row[i] = greyPixel(value);
            value = wrapAdd(value, step);
        }
    }
}

void fillTriangleGouraud(uint32_t* pixels, int pitch, int x0, int y0, int r0, int g0, int b0, int x1, int y1, int r1,
                         int g1, int b1, int x2, int y2, int r2, int g2, int b2)
{
    assert(pitch > 0);
    if ((x0 == x1 && x1 == x2) || (y0 == y1 && y1 == y2))
        return;
    const SortedTriangle triangle = sortByY(SetupVertex{x0, y0, {r0, g0, b0}}, SetupVertex{x1, y1, {r1, g1, b1}},
                                            SetupVertex{x2, y2, {r2, g2, b2}});
    TriangleHalf half;
    // One call site for both halves keeps the row loop inlined with its edges in registers.
    for (int which = UPPER_HALF; which <= LOWER_HALF; ++which)
        if (setupHalf(triangle, which, ATTRIBUTES, half))
            drawRows(pixels, pitch, half);
}
