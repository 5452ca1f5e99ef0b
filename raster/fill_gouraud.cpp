// fillTriangleGouraud and fillGouraudSpan: the colour-interpolating member of the 16.16 filler
// family, used by the distortion grid's shaded cells.
//
// Colours travel as three 16.16 channels with the 0..255 value as integer part. Per-column
// steps truncate toward zero, so an interpolated channel never leaves the range of its ends.
// Every pixel is clipped to pitch × 200 like the other fillers; clipped rows and columns are
// stepped over in one multiplication, which gives the same values as stepping one by one.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"

#include <cassert>
#include <cstddef>

namespace {

struct GouraudVertex {
    int x, y, r, g, b;
};

struct GouraudEdge {
    Fixed16 x, r, g, b;
    Fixed16 dx, dr, dg, db;
};

void swapVertices(GouraudVertex& a, GouraudVertex& b)
{
    const GouraudVertex t = a;
    a = b;
    b = t;
}

// Edge from a to b placed at row y (at or after a.y).
GouraudEdge edgeAtRow(const GouraudVertex& a, const GouraudVertex& b, int y)
{
    const int32_t dy = wrapSub(b.y, a.y);
    const int64_t rows = static_cast<int64_t>(y) - a.y;
    GouraudEdge edge;
    edge.dx = fixedSlope(toFixed(wrapSub(b.x, a.x)), dy);
    edge.dr = fixedSlope(toFixed(wrapSub(b.r, a.r)), dy);
    edge.dg = fixedSlope(toFixed(wrapSub(b.g, a.g)), dy);
    edge.db = fixedSlope(toFixed(wrapSub(b.b, a.b)), dy);
    edge.x = stepBy(toFixed(a.x), edge.dx, rows);
    edge.r = stepBy(toFixed(a.r), edge.dr, rows);
    edge.g = stepBy(toFixed(a.g), edge.dg, rows);
    edge.b = stepBy(toFixed(a.b), edge.db, rows);
    return edge;
}

void advance(GouraudEdge& edge)
{
    edge.x = wrapAdd(edge.x, edge.dx);
    edge.r = wrapAdd(edge.r, edge.dr);
    edge.g = wrapAdd(edge.g, edge.dg);
    edge.b = wrapAdd(edge.b, edge.db);
}

// The upper half passes the short edge first, the lower half the long edge first; the span
// orders them by x itself.
void drawRows(uint32_t* pixels, int pitch, ClippedRows rows, GouraudEdge a, GouraudEdge b)
{
    for (int y = rows.first; y < rows.end; ++y) {
        fillGouraudSpan(pixels, pitch, a.x >> FIXED_FRACTION_BITS, b.x >> FIXED_FRACTION_BITS,
                        a.r, a.g, a.b, b.r, b.g, b.b, y);
        advance(a);
        advance(b);
    }
}

}  // namespace

void fillGouraudSpan(uint32_t* pixels, int pitch, int xa, int xb,
                     int ra, int ga, int ba, int rb, int gb, int bb, int y)
{
    assert(pitch > 0);
    if (y < 0 || y >= WORKING_HEIGHT) return;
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
    for (int x = first; x < end; ++x) {
        row[x] = static_cast<uint32_t>(r & 0x00ff0000) | static_cast<uint32_t>((g >> 8) & 0x0000ff00) |
                 static_cast<uint32_t>(b >> 16);
        r = wrapAdd(r, dr);
        g = wrapAdd(g, dg);
        b = wrapAdd(b, db);
    }
}

void fillTriangleGouraud(uint32_t* pixels, int pitch,
                         int x0, int y0, int r0, int g0, int b0,
                         int x1, int y1, int r1, int g1, int b1,
                         int x2, int y2, int r2, int g2, int b2)
{
    assert(pitch > 0);
    if ((x0 == x1 && x1 == x2) || (y0 == y1 && y1 == y2)) return;
    GouraudVertex p0{x0, y0, r0, g0, b0}, p1{x1, y1, r1, g1, b1}, p2{x2, y2, r2, g2, b2};
    // Three conditional exchanges of whole vertices; equal y values never move.
    if (p0.y > p1.y) swapVertices(p0, p1);
    if (p0.y > p2.y) swapVertices(p0, p2);
    if (p1.y > p2.y) swapVertices(p1, p2);

    const ClippedRows upper = clipRows(p0.y, p1.y);
    if (upper.first < upper.end)
        drawRows(pixels, pitch, upper, edgeAtRow(p0, p1, upper.first),
                 edgeAtRow(p0, p2, upper.first));

    const ClippedRows lower = clipRows(p1.y, p2.y);
    if (lower.first < lower.end)
        drawRows(pixels, pitch, lower, edgeAtRow(p0, p2, lower.first),
                 edgeAtRow(p1, p2, lower.first));
}
