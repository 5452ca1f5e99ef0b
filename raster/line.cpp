// drawLine and drawLineStride: single-pixel lines clipped to the 320 × 200 working area.
//
// The stepping: the error term grows by the minor extent each iteration; when it reaches the
// major extent the minor axis steps, before the pixel is written; the major axis steps after.
// So a line writes max(|dx|, |dy|) pixels (one when both are 0), never its end point, and a
// zero-length line writes (x0 + 1, y0).
//
// Iterations whose major coordinate lies outside the working area write nothing, so the walk
// jumps straight to the first iteration inside it (after n iterations the error is n·minor mod
// major and the minor axis has stepped n·minor / major times) and stops when it leaves. The
// pixels are the ones the plain walk writes; far-off end points cost nothing.
#include "raster/line.h"
#include "core/frame_geometry.h"

#include "raster/fixed_point.h"

#include <cstdlib>

namespace {

constexpr int CLIP_WIDTH = FRAME_WIDTH;
constexpr int CLIP_HEIGHT = FRAME_HEIGHT;

// Number of iterations i in [0, count) whose major coordinate start + sign·i lies in
// [0, limit), as the half-open range [first, end).
void iterationsInside(int64_t start, int sign, int64_t limit, int64_t count, int64_t& first, int64_t& end)
{
    if (sign > 0) {
        first = -start;
        end = limit - start;
    } else {
        first = start - (limit - 1);
        end = start + 1;
    }
    if (first < 0)
        first = 0;
    if (end > count)
        end = count;
}

void walkLine(uint32_t* pixels, int x0, int y0, int x1, int y1, int64_t stride, uint32_t colour)
{
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = static_cast<int64_t>(y1) - y0;
    const int64_t adx = std::llabs(dx);
    const int64_t ady = std::llabs(dy);
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;

    const bool xMajor = adx > ady;
    const int64_t major = xMajor ? adx : ady;
    const int64_t minor = xMajor ? ady : adx;
    const int majorSign = xMajor ? sx : sy;
    const int minorSign = xMajor ? sy : sx;
    const int64_t majorStart = xMajor ? x0 : y0;
    const int64_t minorStart = xMajor ? y0 : x0;
    const int64_t majorLimit = xMajor ? CLIP_WIDTH : CLIP_HEIGHT;
    const int64_t minorLimit = xMajor ? CLIP_HEIGHT : CLIP_WIDTH;
    const int64_t count = major > 0 ? major : 1;  // the y-major walk runs at least once

    int64_t first, end;
    iterationsInside(majorStart, majorSign, majorLimit, count, first, end);
    if (first >= end)
        return;

    // State before iteration `first`. A zero-length line (major 0) steps its minor axis in its
    // only iteration, which the running form below does by itself.
    if (minor == 0 && major > 0) {
        // A horizontal or vertical line: the minor axis never steps, so the pixels are one
        // straight run (or nothing, when that row or column lies outside).
        if (minorStart < 0 || minorStart >= minorLimit)
            return;
        const int64_t majorPos = majorStart + majorSign * first;
        uint32_t* p = xMajor ? pixels + minorStart * stride + majorPos : pixels + majorPos * stride + minorStart;
        const int64_t advance = xMajor ? majorSign : majorSign * stride;
        for (int64_t i = first; i < end; ++i, p += advance)
            *p = colour;
        return;
    }

    int64_t error = 0;
    int64_t minorPos = minorStart;
    if (major > 0) {
        // first < major ≤ 2^32 and minor ≤ major, so the product fits in 64 unsigned bits.
        const uint64_t grown = static_cast<uint64_t>(first) * static_cast<uint64_t>(minor);
        error = static_cast<int64_t>(grown % static_cast<uint64_t>(major));
        minorPos += minorSign * static_cast<int64_t>(grown / static_cast<uint64_t>(major));
    }
    int64_t majorPos = majorStart + majorSign * first;

    for (int64_t i = first; i < end; ++i) {
        error += minor;
        if (error >= major) {
            error -= major;
            minorPos += minorSign;
        }
        if (minorPos >= 0 && minorPos < minorLimit) {
            const int64_t x = xMajor ? majorPos : minorPos;
            const int64_t y = xMajor ? minorPos : majorPos;
            pixels[y * stride + x] = colour;
        }
        majorPos += majorSign;
    }
}

}  // namespace

void drawLine(uint32_t* pixels, int x0, int y0, int x1, int y1, uint32_t colour)
{
    walkLine(pixels, x0, y0, x1, y1, CLIP_WIDTH, colour);
}

void drawLineStride(uint32_t* pixels, int x0, int y0, int x1, int y1, int stride, uint32_t colour)
{
    walkLine(pixels, x0, y0, x1, y1, stride, colour);
}
