// WarpGrid::draw: every 8 × 8 cell as two triangles, textured from the nodes' u and v or, in
// shaded mode, in grey from the nodes' shades. The fillers do all per-pixel work; this file only
// turns node floats into the integers they take, safely for any float a generator can leave.
#include "raster/triangle_fill.h"
#include "raster/warp_grid.h"

#include <cmath>
#include <cstdint>

namespace {

// Every float of magnitude 2^31 or more is a whole multiple of 256, so clamping to ±2^40 keeps
// a coordinate's texel (its value mod 256) while keeping the integer arithmetic below exact.
constexpr int64_t kCoordinateClamp = int64_t(1) << 40;
// Largest distance from a cell's first corner the filler is given: the corners and their
// differences stay well inside the 16.16 range.
constexpr int64_t kCornerSpan = 16383;

int64_t truncatedCoordinate(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(kCoordinateClamp))
        return kCoordinateClamp;
    if (value <= -static_cast<float>(kCoordinateClamp))
        return -kCoordinateClamp;
    return static_cast<int64_t>(value);  // toward zero
}

// The four corners' coordinate along one axis, moved by the same whole number of 256-texel
// tiles. The filler wraps at 256 and interpolates linearly, so a common tile shift draws
// exactly the same texels; only corners more than kCornerSpan texels apart get clamped.
void foldCorners(float a, float b, float c, float d, int out[4])
{
    const int64_t values[4] = {truncatedCoordinate(a), truncatedCoordinate(b), truncatedCoordinate(c),
                               truncatedCoordinate(d)};
    const int64_t tileShift = values[0] & ~int64_t(255);
    for (int k = 0; k < 4; ++k) {
        int64_t folded = values[k] - tileShift;
        if (folded > kCornerSpan)
            folded = kCornerSpan;
        if (folded < -kCornerSpan)
            folded = -kCornerSpan;
        out[k] = static_cast<int>(folded);
    }
}

// Grey level of a node: shade 0 is white, 16 and above black. Shades outside 0 .. 63 (or NaN)
// are held to the grey range the Gouraud filler accepts.
int greyFromShade(float shade)
{
    const double s = shade * 16.0;
    if (!(s > 0.0))
        return 255;
    if (s >= 255.0)
        return 0;
    return 255 - static_cast<int>(s);
}

void drawTexturedCells(const WarpGrid& grid, uint32_t* pixels, const uint32_t* texture)
{
    const int pitch = grid.columns * 8 - 8;
    for (int j = 0; j + 1 < grid.rows; ++j) {
        const GridNode* top = grid.nodes + j * grid.columns;
        const GridNode* bottom = top + grid.columns;
        const int y = 8 * j;
        for (int i = 0; i + 1 < grid.columns; ++i) {
            const int x = 8 * i;
            // Corners in the order A (top left), B (top right), C (bottom left), D (bottom right).
            int u[4];
            int v[4];
            foldCorners(top[i].u, top[i + 1].u, bottom[i].u, bottom[i + 1].u, u);
            foldCorners(top[i].v, top[i + 1].v, bottom[i].v, bottom[i + 1].v, v);
            fillGridCellTextured(pixels, pitch, x, y, u, v, texture);
        }
    }
}

void drawShadedCells(const WarpGrid& grid, uint32_t* pixels)
{
    const int pitch = grid.columns * 8 - 8;
    for (int j = 0; j + 1 < grid.rows; ++j) {
        const GridNode* top = grid.nodes + j * grid.columns;
        const GridNode* bottom = top + grid.columns;
        const int y = 8 * j;
        for (int i = 0; i + 1 < grid.columns; ++i) {
            const int x = 8 * i;
            const int grey[4] = {greyFromShade(top[i].shade), greyFromShade(top[i + 1].shade),
                                 greyFromShade(bottom[i].shade), greyFromShade(bottom[i + 1].shade)};
            fillGridCellGrey(pixels, pitch, x, y, grey);
        }
    }
}

}  // namespace

void WarpGrid::draw(uint32_t* pixels, const uint32_t* texture)
{
    // Cells are drawn row by row from the top, left to right, the lower-left triangle first.
    if (shaded != 0)
        drawShadedCells(*this, pixels);
    else
        drawTexturedCells(*this, pixels, texture);
}
