// Reference fillers and line walk: the algorithms step by step, without the engine's skipping
// of clipped rows and columns.
#include "reference_raster.h"

#include "math/trunc_to_int.h"
#include "raster/fixed_point.h"

#include <cstdlib>
#include <utility>

namespace {

// Draws triangles and lines by stepping through rows and pixels, accumulating rounding exactly as
// it goes. The three integer fillers share one walk: vertices are sorted by y, two 16.16 edges
// advance row by row, and a lambda passed by each filler draws the span between them. The
// perspective filler keeps its own float edges and divides per pixel. The line walk uses an
// integer error term. Clipping only suppresses the write, so values advance through clipped rows
// and columns too.
constexpr int ONE = 65536;  // multiplication instead of << 16: negative values are fine

int slope(int delta, int dy)
{
    // Division truncates toward zero, so 1 over 3 rows gives 21845 and -1 gives -21845. A
    // horizontal edge gets 0; it has no rows to walk.
    return dy != 0 ? delta * ONE / dy : 0;
}

struct Vtx {
    int x, y, a, b, c;  // attributes: u, v or r, g, b
};

void sort3(Vtx& p0, Vtx& p1, Vtx& p2)
{
    // Only y decides the order. Vertices on the same row may end up either way round, so the
    // fillers must work out left and right themselves.
    if (p0.y > p1.y)
        std::swap(p0, p1);
    if (p0.y > p2.y)
        std::swap(p0, p2);
    if (p1.y > p2.y)
        std::swap(p1, p2);
}

struct Edge {
    // Position and attributes in 16.16, followed by their change per row.
    int x, a, b, c, dx, da, db, dc;
};

Edge startEdge(const Vtx& from, const Vtx& to)
{
    const int dy = to.y - from.y;
    // The edge holds its values at from.y, so the caller's first row must be that one.
    return Edge{from.x * ONE,
                from.a * ONE,
                from.b * ONE,
                from.c * ONE,
                slope(to.x - from.x, dy),
                slope(to.a - from.a, dy),
                slope(to.b - from.b, dy),
                slope(to.c - from.c, dy)};
}

void step(Edge& e)
{
    e.x += e.dx;
    e.a += e.da;
    e.b += e.db;
    e.c += e.dc;
}

// Runs the two halves, calling span(y, longEdge, shortEdge) for each row.
template <typename Span> void walkHalves(Vtx p0, Vtx p1, Vtx p2, Span span)
{
    // The long edge p0 to p2 runs through both loops without a restart, while the short edge is
    // replaced at p1. With y values 0, 3 and 8, the upper half covers rows 0 to 2 and the lower
    // rows 3 to 7; row 8 is not visited.
    sort3(p0, p1, p2);
    Edge longEdge = startEdge(p0, p2);
    Edge shortEdge = startEdge(p0, p1);
    for (int y = p0.y; y < p1.y; ++y) {
        span(y, longEdge, shortEdge, true);
        step(longEdge);
        step(shortEdge);
    }
    // Restarting from p1 itself drops the truncation error gathered on the upper short edge.
    shortEdge = startEdge(p1, p2);
    for (int y = p1.y; y < p2.y; ++y) {
        span(y, longEdge, shortEdge, false);
        step(longEdge);
        step(shortEdge);
    }
}

}  // namespace

void referenceFlat(uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, int x2, int y2, uint32_t colour)
{
    if ((x0 == x1 && x1 == x2) || (y0 == y1 && y1 == y2))
        return;
    walkHalves(Vtx{x0, y0, 0, 0, 0}, Vtx{x1, y1, 0, 0, 0}, Vtx{x2, y2, 0, 0, 0},
               [&](int y, const Edge& e, const Edge& f, bool) {
                   // The shift rounds down, also left of zero: -0.5 becomes column -1. The right
                   // column is excluded, so triangles meeting at the same edge columns do not
                   // overlap there.
                   int a = e.x >> 16, b = f.x >> 16;
                   if (a > b)
                       std::swap(a, b);
                   for (int x = a; x < b; ++x)
                       if (isInsideRect(x, y, pitch, 200))
                           pixels[y * pitch + x] = colour;
               });
}

void referenceTextured(uint32_t* pixels, int pitch, int x0, int y0, int u0, int v0, int x1, int y1, int u1, int v1,
                       int x2, int y2, int u2, int v2, const uint32_t* texture, int textureWidth)
{
    walkHalves(Vtx{x0, y0, u0, v0, 0}, Vtx{x1, y1, u1, v1, 0}, Vtx{x2, y2, u2, v2, 0},
               [&](int y, const Edge& e, const Edge& f, bool) {
                   // Leaves only this row's span; walkHalves still steps both edges afterwards.
                   if (e.x == f.x)
                       return;
                   // Left and right are chosen anew on each row from the full 16.16 positions, not
                   // from whole columns.
                   const Edge& l = e.x < f.x ? e : f;
                   const Edge& r = e.x < f.x ? f : e;
                   const int xs = l.x >> 16, xe = r.x >> 16;
                   // Edges with different fractions can share a column, hence the zero check.
                   // Otherwise the change is spread over whole columns and truncated.
                   const int du = xe != xs ? (r.a - l.a) / (xe - xs) : 0;
                   const int dv = xe != xs ? (r.b - l.b) / (xe - xs) : 0;
                   int u = l.a, v = l.b;
                   for (int x = xs; x < xe; ++x) {
                       // The mask wraps negative values too: u = -1 reads texel 255. With u = 260,
                       // v = 258 and a width of 300, the index is 4 + 2 * 300 = 604.
                       if (isInsideRect(x, y, pitch, 200))
                           pixels[y * pitch + x] = texture[((u >> 16) & 255) + ((v >> 16) & 255) * textureWidth];
                       u += du;
                       v += dv;
                   }
               });
}

void referenceGouraud(uint32_t* pixels, int pitch, int x0, int y0, int r0, int g0, int b0, int x1, int y1, int r1,
                      int g1, int b1, int x2, int y2, int r2, int g2, int b2)
{
    if ((x0 == x1 && x1 == x2) || (y0 == y1 && y1 == y2))
        return;
    walkHalves(Vtx{x0, y0, r0, g0, b0}, Vtx{x1, y1, r1, g1, b1}, Vtx{x2, y2, r2, g2, b2},
               [&](int y, const Edge& longEdge, const Edge& shortEdge, bool upper) {
                   // This is only a first guess at the left edge; the swap below corrects it by
                   // column. If the columns are equal, nothing is drawn.
                   const Edge* a = upper ? &shortEdge : &longEdge;
                   const Edge* b = upper ? &longEdge : &shortEdge;
                   int xa = a->x >> 16, xb = b->x >> 16;
                   if (xa > xb) {
                       std::swap(a, b);
                       std::swap(xa, xb);
                   }
                   const int n = xb - xa;
                   const int dr = n ? (b->a - a->a) / n : 0;
                   const int dg = n ? (b->b - a->b) / n : 0;
                   const int db = n ? (b->c - a->c) / n : 0;
                   int r = a->a, g = a->b, bl = a->c;
                   for (int x = xa; x < xb; ++x) {
                       // Red's whole part already sits in bits 16 to 23, green moves down 8 and
                       // blue 16. Blue is not masked, so a negative value also sets the bits above
                       // it.
                       if (isInsideRect(x, y, pitch, 200))
                           pixels[y * pitch + x] = static_cast<uint32_t>(r & 0x00ff0000) |
                                                   static_cast<uint32_t>((g >> 8) & 0x0000ff00) |
                                                   static_cast<uint32_t>(bl >> 16);
                       r += dr;
                       g += dg;
                       bl += db;
                   }
               });
}

void referencePerspective(uint32_t* pixels, float x0, float y0, float z0, float x1, float y1, float z1, float x2,
                          float y2, float z2, float u0, float v0, float u1, float v1, float u2, float v2,
                          const uint32_t* texture)
{
    struct P {
        float x, y, w, s, t;
    };
    // 1/z, u/z and v/z are linear across the screen, while u and v are not, so these are what gets
    // interpolated.
    P p[3] = {{x0 + 0.5f, y0 + 0.5f, 1.0f / z0, 0, 0},
              {x1 + 0.5f, y1 + 0.5f, 1.0f / z1, 0, 0},
              {x2 + 0.5f, y2 + 0.5f, 1.0f / z2, 0, 0}};
    p[0].s = u0 * p[0].w;
    p[0].t = v0 * p[0].w;
    p[1].s = u1 * p[1].w;
    p[1].t = v1 * p[1].w;
    p[2].s = u2 * p[2].w;
    p[2].t = v2 * p[2].w;
    if (p[0].y > p[1].y)
        std::swap(p[0], p[1]);
    if (p[0].y > p[2].y)
        std::swap(p[0], p[2]);
    if (p[1].y > p[2].y)
        std::swap(p[1], p[2]);
    const int iy[3] = {truncToInt(p[0].y), truncToInt(p[1].y), truncToInt(p[2].y)};
    if (iy[0] == iy[1] && iy[1] == iy[2])
        return;
    if (truncToInt(p[0].x) == truncToInt(p[1].x) && truncToInt(p[1].x) == truncToInt(p[2].x))
        return;
    // Twice the signed area; zero means the vertices are collinear and the gradients below would
    // divide by zero.
    const float d = (p[1].y - p[0].y) * (p[2].x - p[0].x) - (p[2].y - p[0].y) * (p[1].x - p[0].x);
    if (d == 0.0f)
        return;
    const float k = 1.0f / d;
    float gx[3], gy[3];  // w, s, t
    for (int a = 0; a < 3; ++a) {
        auto at = [&](int i) { return a == 0 ? p[i].w : a == 1 ? p[i].s : p[i].t; };
        // Solves the plane through the three vertices. For (0,0), (4,0), (0,4), d is -16 and gx
        // becomes (at(1) - at(0)) / 4.
        gx[a] = ((p[1].y - p[0].y) * (at(2) - at(0)) - (p[2].y - p[0].y) * (at(1) - at(0))) * k;
        gy[a] = ((p[2].x - p[0].x) * (at(1) - at(0)) - (p[1].x - p[0].x) * (at(2) - at(0))) * k;
    }
    auto m = [&](int i, int j) { return (p[j].x - p[i].x) / (p[j].y - p[i].y); };
    float m01 = 0, m02 = 0;
    if (p[0].y < p[1].y)
        m01 = m(0, 1);
    if (p[0].y < p[2].y)
        m02 = m(0, 2);
    // Both edges leave p0, so the one with the larger x change per row lies to the right. A
    // horizontal edge has no such slope, so the next two tests compare x directly.
    bool longRight = m02 > m01;
    if (p[0].y == p[1].y)
        longRight = p[0].x > p[1].x;
    if (p[1].y == p[2].y)
        longRight = p[2].x > p[1].x;

    float lx = 0, lw = 0, ls = 0, lt = 0, lmx = 0, lmw = 0, lms = 0, lmt = 0, rx = 0, rmx = 0;
    auto setLeft = [&](int i, int j) {
        lmx = m(i, j);
        // One row down the edge also moves lmx columns sideways, so both gradients contribute.
        lmw = lmx * gx[0] + gy[0];
        lms = lmx * gx[1] + gy[1];
        lmt = lmx * gx[2] + gy[2];
        // Distance to the next whole y: a vertex at 10.5 has iy 10 and f 0.5, so its first row is
        // evaluated at y 11.
        const float f = 1.0f - (p[i].y - static_cast<float>(iy[i]));
        lx = p[i].x + f * lmx;
        lw = p[i].w + f * lmw;
        ls = p[i].s + f * lms;
        lt = p[i].t + f * lmt;
    };
    auto setRight = [&](int i, int j) {
        rmx = m(i, j);
        rx = p[i].x + (1.0f - (p[i].y - static_cast<float>(iy[i]))) * rmx;
    };
    auto rowsFrom = [&](int yStart, int yEnd) {
        for (int y = yStart; y < yEnd; ++y) {
            const int xl = truncToInt(lx), xr = truncToInt(rx);
            // The same pre-step in x: an edge at 20.5 starts in column 20 with values taken at x
            // 21.
            const float pre = 1.0f - (lx - static_cast<float>(xl));
            float w = lw + pre * gx[0], s = ls + pre * gx[1], t = lt + pre * gx[2];
            for (int kx = xl; kx < xr; ++kx) {
                const float z = 1.0f / w;
                const float u = s * z, v = t * z;
                if (isInsideRect(kx + 1, y, 320, 200))
                    pixels[y * 320 + kx + 1] = texture[(truncToInt(v) & 255) * 256 + (truncToInt(u) & 255)];
                w += gx[0];
                s += gx[1];
                t += gx[2];
            }
            // Repeated float addition rounds differently from start plus n times step, so an exact
            // comparison depends on this accumulation.
            lx += lmx;
            lw += lmw;
            ls += lms;
            lt += lmt;
            rx += rmx;
        }
    };
    if (!longRight) {
        // The long edge is set once and keeps its state across both halves; only the other side is
        // set again at the middle vertex. The row checks also keep m from dividing by a zero
        // height.
        setLeft(0, 2);
        if (iy[0] < iy[1]) {
            setRight(0, 1);
            rowsFrom(iy[0], iy[1]);
        }
        if (iy[1] < iy[2]) {
            setRight(1, 2);
            rowsFrom(iy[1], iy[2]);
        }
    } else {
        setRight(0, 2);
        if (iy[0] < iy[1]) {
            setLeft(0, 1);
            rowsFrom(iy[0], iy[1]);
        }
        if (iy[1] < iy[2]) {
            setLeft(1, 2);
            rowsFrom(iy[1], iy[2]);
        }
    }
}

void referenceLine(uint32_t* pixels, int x0, int y0, int x1, int y1, int stride, uint32_t colour)
{
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int e = 0, i = 0, x = x0, y = y0;
    if (adx > ady) {
        while (i < adx) {
            e += ady;
            // The minor step comes before the write and the major step after it. For 0,0 to 4,1, e
            // reaches 4 in the fourth pass, giving (3,1), and the end point is not written.
            if (e >= adx) {
                e -= adx;
                y += sy;
            }
            ++i;
            if (isInsideRect(x, y, 320, 200))
                pixels[y * stride + x] = colour;
            x += sx;
        }
    } else {
        // Equal distances also come here, so a diagonal steps x before its first write: 0,0 to 3,3
        // starts at (1,0). A zero-length line still runs once, and since 0 >= 0 it writes (x0 + 1,
        // y0).
        do {
            e += adx;
            if (e >= ady) {
                e -= ady;
                x += sx;
            }
            ++i;
            if (isInsideRect(x, y, 320, 200))
                pixels[y * stride + x] = colour;
            y += sy;
        } while (i < ady);
    }
}
