// The common frame of the three 16.16 triangle fillers (flat, affine-textured, Gouraud): the
// vertex record, the sort by y, the per-edge slopes and the two halves with their edges placed
// at each half's first visible row. The span loops stay in each filler.
//
// A vertex carries x, y and up to three integer attributes (u, v or r, g, b); a filler names how
// many it uses, and only those are stepped. Edges start at the first row inside [0, 200): the
// rows above are stepped over in one multiplication, which gives the same wrapped values as
// adding the slope row by row.
#pragma once
#include "raster/fixed_point.h"

#include <cassert>
#include <cstdint>

constexpr int MAX_VERTEX_ATTRIBUTES = 3;

struct SetupVertex {
    int x, y;
    int attributes[MAX_VERTEX_ATTRIBUTES];
};

// One edge of a triangle at its current row: x and the attributes in 16.16, then their per-row
// steps in the same order.
struct StepEdge {
    Fixed16 x;
    Fixed16 values[MAX_VERTEX_ATTRIBUTES];
    Fixed16 dx;
    Fixed16 steps[MAX_VERTEX_ATTRIBUTES];
};

// The vertices in row order: top.y ≤ middle.y ≤ bottom.y.
struct SortedTriangle {
    SetupVertex top, middle, bottom;
};

enum HalfIndex { UPPER_HALF, LOWER_HALF };

// Rows first .. end − 1 of one half, drawn between the long edge top→bottom and the short edge
// (top→middle in the upper half, middle→bottom in the lower).
struct TriangleHalf {
    ClippedRows rows;
    StepEdge longEdge;
    StepEdge shortEdge;
};

inline bool isEmpty(const ClippedRows& rows)
{
    return rows.first >= rows.end;
}

inline void swapVertices(SetupVertex& a, SetupVertex& b)
{
    const SetupVertex t = a;
    a = b;
    b = t;
}

// Three conditional exchanges of whole vertices; equal y values never move.
inline SortedTriangle sortByY(SetupVertex v0, SetupVertex v1, SetupVertex v2)
{
    if (v0.y > v1.y)
        swapVertices(v0, v1);
    if (v0.y > v2.y)
        swapVertices(v0, v2);
    if (v1.y > v2.y)
        swapVertices(v1, v2);
    return SortedTriangle{v0, v1, v2};
}

// The edge a→b placed at row y (at or after a.y). Its slopes are ((b − a) << 16) / dy for x
// and each attribute, 0 when dy is 0.
inline StepEdge edgeAtRow(const SetupVertex& a, const SetupVertex& b, int y, int attributeCount)
{
    const int32_t dy = wrapSub(b.y, a.y);
    const int64_t rows = static_cast<int64_t>(y) - a.y;
    StepEdge edge;
    edge.dx = fixedSlope(toFixed(wrapSub(b.x, a.x)), dy);
    edge.x = stepBy(toFixed(a.x), edge.dx, rows);
    for (int i = 0; i < attributeCount; ++i) {
        edge.steps[i] = fixedSlope(toFixed(wrapSub(b.attributes[i], a.attributes[i])), dy);
        edge.values[i] = stepBy(toFixed(a.attributes[i]), edge.steps[i], rows);
    }
    return edge;
}

inline void advanceEdge(StepEdge& edge, int attributeCount)
{
    edge.x = wrapAdd(edge.x, edge.dx);
    for (int i = 0; i < attributeCount; ++i)
        edge.values[i] = wrapAdd(edge.values[i], edge.steps[i]);
}

// Sets up the upper half (rows top.y .. middle.y − 1) or the lower half (rows middle.y ..
// bottom.y − 1), cut to the working rows; false when none of its rows is visible. The lower
// half places the long edge at its own first row, exactly where the upper half's stepping
// would have left it. One half at a time, so a filler can draw both from one call site.
inline bool setupHalf(const SortedTriangle& t, int which, int attributeCount, TriangleHalf& half)
{
    assert(attributeCount >= 0 && attributeCount <= MAX_VERTEX_ATTRIBUTES);
    const bool upper = which == UPPER_HALF;
    half.rows = upper ? clipRows(t.top.y, t.middle.y) : clipRows(t.middle.y, t.bottom.y);
    if (isEmpty(half.rows))
        return false;
    const int y = half.rows.first;
    half.longEdge = edgeAtRow(t.top, t.bottom, y, attributeCount);
    half.shortEdge =
        upper ? edgeAtRow(t.top, t.middle, y, attributeCount) : edgeAtRow(t.middle, t.bottom, y, attributeCount);
    return true;
}
