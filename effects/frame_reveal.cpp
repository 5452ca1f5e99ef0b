// ImageSet::frameReveal, ImageSet::drawRectOutline, ImageSet::levelDifferenceRect: a frame that
// opens from a centre line into a rectangle and turns what it encloses into a level difference
// (a negative-like window when level is high).
#include "image/image_set.h"
#include "core/frame_geometry.h"
#include "raster/line.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// |c − level| in one channel, built from two one-sided differences and clamped to 255; the
// source gives the lower side and the destination the upper one.
inline uint32_t levelDifferenceChannel(uint32_t sourceChannel, uint32_t destChannel, int level)
{
    int below = level - int(sourceChannel);
    int above = int(destChannel) - level;
    int sum = (below > 0 ? below : 0) + (above > 0 ? above : 0);
    return uint32_t(sum > 255 ? 255 : sum);
}

}  // namespace

void ImageSet::frameReveal(int destIndex, int x0, int y0, int x1, int y1, uint32_t colour, float t, int srcIndex,
                           int level)
{
    // A NaN fraction counts as the start of the animation.
    if (!(t > 0.0f))
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    const int cx = int(x0 + (double(x1) - x0) / 2.0);
    const int cy = int(y0 + (double(y1) - y0) / 2.0);
    int rx0, ry0, rx1, ry1;
    if (t <= 0.5f) {
        // First half: a horizontal line through the centre grows out to x0 and x1.
        const float u = 2.0f * t;
        rx0 = int(float(x0) * u + (1.0f - u) * float(cx));
        rx1 = int(float(x1) * u + (1.0f - u) * float(cx));
        ry0 = ry1 = cy;
    } else {
        // Second half: the line splits into a top and a bottom edge moving out to y0 and y1.
        const float u = 2.0f * (t - 0.5f);
        rx0 = x0;
        rx1 = x1;
        ry0 = int(float(y0) * u + (1.0f - u) * float(cy));
        ry1 = int(float(y1) * u + (1.0f - u) * float(cy));
    }
    drawRectOutline(destIndex, rx0, ry0, rx1, ry1, colour);
    levelDifferenceRect(destIndex, rx0 + 1, ry0 + 1, rx1, ry1, srcIndex, level);
}

void ImageSet::drawRectOutline(int index, int x0, int y0, int x1, int y1, uint32_t colour)
{
    Image& target = image(index);
    // Lines clip to the 320 × 200 working area with rows of 320, so the image must hold that
    // many pixels.
    assert(target.pixelCount >= FRAME_PIXEL_COUNT && "outlines need a 320 x 200 image");
    if (target.pixelCount < FRAME_PIXEL_COUNT)
        return;
    uint32_t* pixels = target.pixels;
    drawLine(pixels, x0, y0, x1, y0, colour);
    drawLine(pixels, x1, y0, x1, y1, colour);
    drawLine(pixels, x1, y1, x0, y1, colour);
    drawLine(pixels, x0, y1, x0, y0, colour);
}

void ImageSet::levelDifferenceRect(int destIndex, int x0, int y0, int x1, int y1, int srcIndex, int level)
{
    Image& dest = image(destIndex);
    const Image& source = image(srcIndex);
    const int width = dest.width;
    // The rectangle is clipped to the destination, and each row to the source's pixels, which
    // are read at the same linear index (with the destination's row length).
    const int left = std::max(x0, 0);
    const int right = std::min(x1, width);
    const int top = std::max(y0, 0);
    const int bottom = std::min(y1, dest.height);
    if (left >= right)
        return;
    // Beyond these levels every channel saturates the same way, and the sums cannot overflow.
    level = std::min(std::max(level, -256), 512);
    for (int y = top; y < bottom; ++y) {
        const int rowStart = y * width;
        const int end = int(std::min<int64_t>(right, int64_t(source.pixelCount) - rowStart));
        for (int x = left; x < end; ++x) {
            const uint32_t s = source.pixels[rowStart + x];
            const uint32_t d = dest.pixels[rowStart + x];
            const uint32_t red = levelDifferenceChannel((s >> 16) & 0xFF, (d >> 16) & 0xFF, level);
            const uint32_t green = levelDifferenceChannel((s >> 8) & 0xFF, (d >> 8) & 0xFF, level);
            const uint32_t blue = levelDifferenceChannel(s & 0xFF, d & 0xFF, level);
            dest.pixels[rowStart + x] = (d & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
}
