// fillTrianglePerspective: the perspective-correct texture mapper.
//
// Works in 32-bit floats: vertices moved by +0.5, 1/z and u/z, v/z interpolated linearly over
// the screen through constant gradients, and one division per pixel to recover u and v. The
// left edge carries x and the three interpolated values, the right edge only x; both live with
// the gradients in one record that the set-up fills and drawPerspectiveRows updates in place.
// The destination is 320 pixels wide and the texture 256 × 256.
//
// Exact float behaviour matters here (it is part of the look), so clipped columns and rows are
// still stepped by the same additions; they only skip the division and the write. Triangles
// with a non-finite value or a coordinate beyond ±PERSPECTIVE_COORDINATE_LIMIT are not drawn:
// their integer conversions would be meaningless and their clipped stepping unbounded.
#include "raster/fixed_point.h"
#include "core/frame_geometry.h"
#include "raster/triangle_fill.h"

#include "math/trunc_to_int.h"

#include <cmath>

namespace {

constexpr int TARGET_WIDTH = FRAME_WIDTH;
constexpr float PERSPECTIVE_COORDINATE_LIMIT = 262144.0f;

struct PerspectiveVertex {
    float x, y;
    float w, s, t;  // 1/z, u/z, v/z
};

// The current triangle's row state: gradients across a row and the two edges at the current row.
struct PerspectiveRows {
    float dwdx, dsdx, dtdx;
    float dwdy, dsdy, dtdy;
    float leftX, leftW, leftS, leftT;
    float leftStepX, leftStepW, leftStepS, leftStepT;
    float rightX, rightStepX;
};

void swapVertices(PerspectiveVertex& a, PerspectiveVertex& b)
{
    const PerspectiveVertex t = a;
    a = b;
    b = t;
}

bool isUsable(const PerspectiveVertex& p)
{
    return std::isfinite(p.w) && std::isfinite(p.s) && std::isfinite(p.t) &&
           std::fabs(p.x) <= PERSPECTIVE_COORDINATE_LIMIT &&
           std::fabs(p.y) <= PERSPECTIVE_COORDINATE_LIMIT;  // false for NaN as well
}

// The distance from a vertex to its first row: 1 − (y − trunc(y)).
float preStep(const PerspectiveVertex& a)
{
    return 1.0f - (a.y - static_cast<float>(truncToInt(a.y)));
}

void setLeftEdge(PerspectiveRows& rows, const PerspectiveVertex& a, const PerspectiveVertex& b)
{
    const float m = (b.x - a.x) / (b.y - a.y);
    const float f = preStep(a);
    rows.leftStepX = m;
    rows.leftStepW = m * rows.dwdx + rows.dwdy;
    rows.leftStepS = m * rows.dsdx + rows.dsdy;
    rows.leftStepT = m * rows.dtdx + rows.dtdy;
    rows.leftX = a.x + f * m;
    rows.leftW = a.w + f * rows.leftStepW;
    rows.leftS = a.s + f * rows.leftStepS;
    rows.leftT = a.t + f * rows.leftStepT;
}

void setRightEdge(PerspectiveRows& rows, const PerspectiveVertex& a, const PerspectiveVertex& b)
{
    const float m = (b.x - a.x) / (b.y - a.y);
    rows.rightStepX = m;
    rows.rightX = a.x + preStep(a) * m;
}

// One row: pixel column k + 1 is written for k = xl .. xr − 1, each with its own division.
void drawRow(const PerspectiveRows& rows, uint32_t* row, const uint32_t* texture)
{
    const int xl = truncToInt(rows.leftX);
    const int xr = truncToInt(rows.rightX);
    const float p = 1.0f - (rows.leftX - static_cast<float>(xl));
    float w = rows.leftW + p * rows.dwdx;
    float s = rows.leftS + p * rows.dsdx;
    float t = rows.leftT + p * rows.dtdx;

    int k = xl;
    // Columns left of the image: the same additions, no division and no write.
    const int firstVisible = -1;
    for (; k < xr && k < firstVisible; ++k) {
        w += rows.dwdx;
        s += rows.dsdx;
        t += rows.dtdx;
    }
    const int end = xr < TARGET_WIDTH - 1 ? xr : TARGET_WIDTH - 1;
    for (; k < end; ++k) {
        const float z = 1.0f / w;
        const float u = s * z;
        const float v = t * z;
        row[k + 1] = texture[(truncToInt(v) & 255) * 256 + (truncToInt(u) & 255)];
        w += rows.dwdx;
        s += rows.dsdx;
        t += rows.dtdx;
    }
}

// Rows yStart .. yEnd − 1 of the current triangle; every edge value advances after each row.
void drawPerspectiveRows(PerspectiveRows& rows, uint32_t* pixels, int yStart, int yEnd, const uint32_t* texture)
{
    // Rows from the working height on are never written, and nothing drawn later is above them.
    if (yEnd > WORKING_HEIGHT)
        yEnd = WORKING_HEIGHT;
    for (int y = yStart; y < yEnd; ++y) {
        if (y >= 0)
            drawRow(rows, pixels + y * TARGET_WIDTH, texture);
        rows.leftX += rows.leftStepX;
        rows.leftW += rows.leftStepW;
        rows.leftS += rows.leftStepS;
        rows.leftT += rows.leftStepT;
        rows.rightX += rows.rightStepX;
    }
}

}  // namespace

void fillTrianglePerspective(uint32_t* pixels, float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                             float y2, float z2, float u0, float v0, float u1, float v1, float u2, float v2,
                             const uint32_t* texture)
{
    const float w0 = 1.0f / z0, w1 = 1.0f / z1, w2 = 1.0f / z2;
    PerspectiveVertex a{x0 + 0.5f, y0 + 0.5f, w0, u0 * w0, v0 * w0};
    PerspectiveVertex b{x1 + 0.5f, y1 + 0.5f, w1, u1 * w1, v1 * w1};
    PerspectiveVertex c{x2 + 0.5f, y2 + 0.5f, w2, u2 * w2, v2 * w2};
    if (!isUsable(a) || !isUsable(b) || !isUsable(c))
        return;

    // Three conditional exchanges of whole vertices; equal y values never move.
    if (a.y > b.y)
        swapVertices(a, b);
    if (a.y > c.y)
        swapVertices(a, c);
    if (b.y > c.y)
        swapVertices(b, c);

    const int iy0 = truncToInt(a.y), iy1 = truncToInt(b.y), iy2 = truncToInt(c.y);
    if (iy0 == iy1 && iy1 == iy2)
        return;
    const int ix0 = truncToInt(a.x), ix1 = truncToInt(b.x), ix2 = truncToInt(c.x);
    if (ix0 == ix1 && ix1 == ix2)
        return;

    const float denominator = (b.y - a.y) * (c.x - a.x) - (c.y - a.y) * (b.x - a.x);
    if (denominator == 0.0f)
        return;
    const float k = 1.0f / denominator;

    PerspectiveRows rows;
    rows.dwdx = ((b.y - a.y) * (c.w - a.w) - (c.y - a.y) * (b.w - a.w)) * k;
    rows.dsdx = ((b.y - a.y) * (c.s - a.s) - (c.y - a.y) * (b.s - a.s)) * k;
    rows.dtdx = ((b.y - a.y) * (c.t - a.t) - (c.y - a.y) * (b.t - a.t)) * k;
    rows.dwdy = ((c.x - a.x) * (b.w - a.w) - (b.x - a.x) * (c.w - a.w)) * k;
    rows.dsdy = ((c.x - a.x) * (b.s - a.s) - (b.x - a.x) * (c.s - a.s)) * k;
    rows.dtdy = ((c.x - a.x) * (b.t - a.t) - (b.x - a.x) * (c.t - a.t)) * k;

    // Which side the long edge 0→2 lies on; the last applicable rule wins.
    float m01 = 0.0f, m02 = 0.0f;
    if (a.y < b.y)
        m01 = (b.x - a.x) / (b.y - a.y);
    if (a.y < c.y)
        m02 = (c.x - a.x) / (c.y - a.y);
    bool longEdgeIsRight = m02 > m01;
    if (a.y == b.y)
        longEdgeIsRight = a.x > b.x;
    if (b.y == c.y)
        longEdgeIsRight = c.x > b.x;

    if (!longEdgeIsRight) {
        setLeftEdge(rows, a, c);
        if (iy0 < iy1) {
            setRightEdge(rows, a, b);
            drawPerspectiveRows(rows, pixels, iy0, iy1, texture);
        }
        if (iy1 < iy2) {
            setRightEdge(rows, b, c);
            drawPerspectiveRows(rows, pixels, iy1, iy2, texture);
        }
    } else {
        setRightEdge(rows, a, c);
        if (iy0 < iy1) {
            setLeftEdge(rows, a, b);
            drawPerspectiveRows(rows, pixels, iy0, iy1, texture);
        }
        if (iy1 < iy2) {
            setLeftEdge(rows, b, c);
            drawPerspectiveRows(rows, pixels, iy1, iy2, texture);
        }
    }
}
