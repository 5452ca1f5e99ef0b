// ImageSet::blitAt and ImageSet::addRect: a plain or colour-keyed copy of a list image, and a
// saturating rectangle (the text cursor). Both are clipped to the destination.
#include "effects/sprites_clip.h"
#include "image/image_set.h"
#include "image/pixel_ops.h"

#include <algorithm>
#include <cassert>

void ImageSet::blitAt(int destIndex, int srcIndex, int x, int y)
{
    assert(srcIndex >= 0 && "blits copy list images");
    Image& dest = image(destIndex);
    const Image& source = image(srcIndex);
    const int mode = source.blendMode;
    if (mode != BLEND_OPAQUE && mode != BLEND_COLOUR_KEY)
        return;
    ClippedRun rows = clipRun(y, source.height, dest.height);
    ClippedRun columns = clipRun(x, source.width, dest.width);
    if (rows.empty() || columns.empty())
        return;
    const int count = columns.end - columns.begin;
    for (int j = rows.begin; j < rows.end; ++j) {
        const uint32_t* s = source.pixels + j * source.width + columns.begin;
        uint32_t* d = dest.pixels + (y + j) * dest.width + x + columns.begin;
        if (mode == BLEND_OPAQUE) {
            std::copy(s, s + count, d);
            continue;
        }
        // The key ignores the top byte: black with any alpha lets the destination show.
        for (int k = 0; k < count; ++k)
            if (s[k] & 0x00FFFFFFu)
                d[k] = s[k];
    }
}

void ImageSet::addRect(int destIndex, int x, int y, int width, int height, uint32_t colour)
{
    Image& dest = image(destIndex);
    ClippedRun rows = clipRun(y, height, dest.height);
    ClippedRun columns = clipRun(x, width, dest.width);
    if (rows.empty() || columns.empty())
        return;
    for (int j = rows.begin; j < rows.end; ++j) {
        const int rowStart = (y + j) * dest.width + x;
        for (int i = columns.begin; i < columns.end; ++i)
            addPixelSaturated(dest.pixels, rowStart + i, colour);
    }
}
