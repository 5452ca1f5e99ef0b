// ImageSet::zoomAbout and zoomQuadrant: an in-place bilinear zoom about a point, done as four
// quadrants that each walk outward from the point. A positive scale pulls the picture toward the
// point and reads pixels not yet rewritten; a negative one pushes it outward and reads pixels
// already rewritten, which smears. Offsets are 16.16 fixed point, the blend weights 8-bit.
#include "effects/zoom_quadrant.h"
#include "image/image_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// One axis of a quadrant walk, clipped to the buffer: from `first`, `count` steps of `step`.
struct AxisWalk {
    int first = 0;
    int count = 0;
    int step = 1;
};

// A walk toward a larger coordinate stops before the end value; one toward a smaller
// coordinate includes it. Positions outside 0 .. size - 1 are dropped (nothing is written
// outside the buffer, whatever centre the caller gives).
AxisWalk clippedWalk(int from, int to, int size)
{
    AxisWalk walk;
    if (from < to) {
        const int low = std::max(from, 0);
        const int high = std::min(to, size);  // exclusive
        walk.first = low;
        walk.count = std::max(0, high - low);
        walk.step = 1;
    } else {
        const int high = std::min(from, size - 1);
        const int low = std::max(to, 0);
        walk.first = high;
        walk.count = std::max(0, high - low + 1);
        walk.step = -1;
    }
    return walk;
}

// The scale as 16.16, rounded; scales beyond the 32-bit range are held at its ends.
int fixedScale(double scale)
{
    const double k = scale * 65536 + 0.5;
    if (std::isnan(k))
        return 0;
    if (k >= 2147483647.0)
        return 2147483647;
    if (k <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(k);
}

// The 16.16 offset of a pixel delta from the quadrant's corner, as
// MulDiv(delta × 65536, k, 65536) gives it: the two 65536s cancel, so it is exactly delta × k,
// or −1 when that does not fit in 32 bits. Worked in 64 bits so that a far-away corner cannot
// overflow the delta × 65536 term.
int quadrantOffset(int64_t delta, int k)
{
    if (delta > INT32_MAX || delta < INT32_MIN)
        return k == 0 ? 0 : -1;
    const int64_t product = delta * k;
    if (product > INT32_MAX || product < INT32_MIN)
        return -1;
    return static_cast<int>(product);
}

// Reads the bilinear taps. A tap inside the buffer becomes the remembered position; a tap
// outside reads the remembered one. Before any tap of a walk was inside, the nearest in-range
// position stands in (and is remembered).
struct TapReader {
    const uint32_t* pixels;
    int width;
    int height;
    int current = -1;  // linear index of the last in-range tap, -1 before the first

    uint32_t read(int tx, int ty)
    {
        if (tx >= 0 && tx < width && ty >= 0 && ty < height) {
            current = ty * width + tx;
        } else if (current < 0) {
            const int nx = std::clamp(tx, 0, width - 1);
            const int ny = std::clamp(ty, 0, height - 1);
            current = ny * width + nx;
        }
        return pixels[current];
    }
};

// a + (((b - a) × weight) >> 8) for one channel, signed, with an arithmetic shift.
inline int lerpChannel(int a, int b, int weight)
{
    return a + (((b - a) * weight) >> 8);
}

// The bilinear mix of the four taps, channel by channel: along x in the tap row and the row
// above, then between the two rows.
inline uint32_t blendTaps(uint32_t tapNear, uint32_t tapLeft, uint32_t tapUp, uint32_t tapUpLeft, int fx, int fy)
{
    uint32_t result = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int top = lerpChannel(int((tapNear >> shift) & 0xFF), int((tapLeft >> shift) & 0xFF), fx);
        const int bottom = lerpChannel(int((tapUp >> shift) & 0xFF), int((tapUpLeft >> shift) & 0xFF), fx);
        result |= uint32_t(lerpChannel(top, bottom, fy)) << shift;
    }
    return result;
}

}  // namespace

void zoomQuadrantInOrder(uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1, double scale)
{
    if (width <= 0 || height <= 0)
        return;
    const int k = fixedScale(scale);
    const AxisWalk rowsWalk = clippedWalk(y0, y1, height);
    const AxisWalk columnsWalk = clippedWalk(x0, x1, width);
    TapReader taps{pixels, width, height};
    int y = rowsWalk.first;
    for (int row = 0; row < rowsWalk.count; ++row, y += rowsWalk.step) {
        const int oy = quadrantOffset(static_cast<int64_t>(y0) - y, k);
        const int fy = (oy >> 8) & 0xFF;
        const int nearY = y - (oy >> 16);
        int x = columnsWalk.first;
        for (int column = 0; column < columnsWalk.count; ++column, x += columnsWalk.step) {
            const int ox = quadrantOffset(static_cast<int64_t>(x0) - x, k);
            const int fx = (ox >> 8) & 0xFF;
            const int nearX = x - (ox >> 16);
            const uint32_t tapNear = taps.read(nearX, nearY);
            const uint32_t tapLeft = taps.read(nearX - 1, nearY);
            const uint32_t tapUp = taps.read(nearX, nearY - 1);
            const uint32_t tapUpLeft = taps.read(nearX - 1, nearY - 1);
            pixels[y * width + x] = blendTaps(tapNear, tapLeft, tapUp, tapUpLeft, fx, fy);
        }
    }
}

namespace {

constexpr int TABLE_COLUMNS = 1024;

// One walk's columns: where each samples (its near tap's column) and its x weight.
struct ColumnTable {
    int x[TABLE_COLUMNS];
    int nearX[TABLE_COLUMNS];
    int fx[TABLE_COLUMNS];
    bool allInside = true;  // every column's two tap columns lie in the buffer
    // How many columns a following row may trail the row before it and still find every pixel
    // it reads from that row already rewritten.
    int lag = 0;
};

// One row of the walk whose taps all lie in the buffer.
inline void zoomRowInside(uint32_t* pixels, int width, const ColumnTable& columns, int from, int to, int y, int nearY,
                          int fy)
{
    uint32_t* out = pixels + y * width;
    const uint32_t* tapRow = pixels + nearY * width;
    for (int c = from; c < to; ++c) {
        const uint32_t* tap = tapRow + columns.nearX[c];
        out[columns.x[c]] = blendTaps(tap[0], tap[-1], tap[-width], tap[-width - 1], columns.fx[c], fy);
    }
}

// Two consecutive rows of the walk, the second trailing the first by the table's lag. Each row
// feeds on the pixel it has just written, a chain of dependent steps; two rows side by side
// are two chains the processor runs at once.
inline void zoomRowPairInside(uint32_t* pixels, int width, const ColumnTable& columns, int count, int yA, int nearYA,
                              int fyA, int yB, int nearYB, int fyB)
{
    const int lag = columns.lag < count ? columns.lag : count;
    zoomRowInside(pixels, width, columns, 0, lag, yA, nearYA, fyA);
    uint32_t* outA = pixels + yA * width;
    uint32_t* outB = pixels + yB * width;
    const uint32_t* tapRowA = pixels + nearYA * width;
    const uint32_t* tapRowB = pixels + nearYB * width;
    for (int c = lag; c < count; ++c) {
        const uint32_t* tapA = tapRowA + columns.nearX[c];
        outA[columns.x[c]] = blendTaps(tapA[0], tapA[-1], tapA[-width], tapA[-width - 1], columns.fx[c], fyA);
        const int b = c - lag;
        const uint32_t* tapB = tapRowB + columns.nearX[b];
        outB[columns.x[b]] = blendTaps(tapB[0], tapB[-1], tapB[-width], tapB[-width - 1], columns.fx[b], fyB);
    }
    zoomRowInside(pixels, width, columns, count - lag, count, yB, nearYB, fyB);
}

}  // namespace

void zoomQuadrant(uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1, double scale)
{
    if (width <= 0 || height <= 0)
        return;
    const AxisWalk columnsWalk = clippedWalk(x0, x1, width);
    if (columnsWalk.count > TABLE_COLUMNS || columnsWalk.count == 0) {
        zoomQuadrantInOrder(pixels, width, height, x0, y0, x1, y1, scale);
        return;
    }
    const int k = fixedScale(scale);
    const AxisWalk rowsWalk = clippedWalk(y0, y1, height);
    TapReader taps{pixels, width, height};

    // A column's offset is the same in every row: worked out once per column of the walk.
    ColumnTable columns;
    {
        int x = columnsWalk.first;
        int lag = 0;
        for (int column = 0; column < columnsWalk.count; ++column, x += columnsWalk.step) {
            const int ox = quadrantOffset(static_cast<int64_t>(x0) - x, k);
            const int nearX = x - (ox >> 16);
            columns.x[column] = x;
            columns.nearX[column] = nearX;
            columns.fx[column] = (ox >> 8) & 0xFF;
            columns.allInside = columns.allInside && nearX >= 1 && nearX < width;
            // The tap columns nearX and nearX − 1, in walk positions after this column's own.
            const int ahead = std::max((nearX - x) * columnsWalk.step, (nearX - 1 - x) * columnsWalk.step);
            lag = std::max(lag, ahead);
        }
        // Two columns more than the reads need, so the rows' chains do not meet.
        columns.lag = lag + 2;
    }

    int y = rowsWalk.first;
    for (int row = 0; row < rowsWalk.count; ++row, y += rowsWalk.step) {
        const int oy = quadrantOffset(static_cast<int64_t>(y0) - y, k);
        const int fy = (oy >> 8) & 0xFF;
        const int nearY = y - (oy >> 16);  // >> is arithmetic: offsets round toward minus infinity
        const bool rowInside = columns.allInside && nearY >= 1 && nearY < height;
        if (rowInside && row + 1 < rowsWalk.count) {
            const int yB = y + rowsWalk.step;
            const int oyB = quadrantOffset(static_cast<int64_t>(y0) - yB, k);
            const int nearYB = yB - (oyB >> 16);
            // The second row may read the first (it trails it by the lag), but the first must
            // not read the second, whose pixels would already be new.
            if (nearYB >= 1 && nearYB < height && yB != nearY && yB != nearY - 1) {
                zoomRowPairInside(pixels, width, columns, columnsWalk.count, y, nearY, fy, yB, nearYB,
                                  (oyB >> 8) & 0xFF);
                // The last tap read in walk order: the up-left tap of the second row's last pixel.
                taps.current = (nearYB - 1) * width + columns.nearX[columnsWalk.count - 1] - 1;
                ++row;
                y = yB;
                continue;
            }
        }
        if (rowInside) {
            zoomRowInside(pixels, width, columns, 0, columnsWalk.count, y, nearY, fy);
            taps.current = (nearY - 1) * width + columns.nearX[columnsWalk.count - 1] - 1;
            continue;
        }
        uint32_t* out = pixels + y * width;
        for (int column = 0; column < columnsWalk.count; ++column) {
            const int nearX = columns.nearX[column];
            uint32_t tapNear, tapLeft, tapUp, tapUpLeft;
            if (nearX >= 1 && nearX < width && nearY >= 1 && nearY < height) {
                // All four taps inside: the last one read, up-left, is the one remembered.
                const int at = nearY * width + nearX;
                tapNear = pixels[at];
                tapLeft = pixels[at - 1];
                tapUp = pixels[at - width];
                tapUpLeft = pixels[at - width - 1];
                taps.current = at - width - 1;
            } else {
                tapNear = taps.read(nearX, nearY);
                tapLeft = taps.read(nearX - 1, nearY);
                tapUp = taps.read(nearX, nearY - 1);
                tapUpLeft = taps.read(nearX - 1, nearY - 1);
            }
            out[columns.x[column]] = blendTaps(tapNear, tapLeft, tapUp, tapUpLeft, columns.fx[column], fy);
        }
    }
}

void ImageSet::zoomAbout(int index, int cx, int cy, double scale)
{
    // Quadrant extents come from the set's size, sampling and writing from the image's own;
    // zoomQuadrant keeps every write inside the image.
    Image& target = image(index);
    uint32_t* p = target.pixels;
    const int w = target.width;
    const int h = target.height;
    zoomQuadrant(p, w, h, cx, cy - 1, setWidth - 1, 0, scale);
    zoomQuadrant(p, w, h, cx - 1, cy - 1, 0, 0, scale);
    zoomQuadrant(p, w, h, cx, cy, setWidth - 1, setHeight - 1, scale);
    zoomQuadrant(p, w, h, cx - 1, cy, 0, setHeight - 1, scale);
}
