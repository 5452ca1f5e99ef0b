// ImageSet::scrollStrip: the source copied into destination rows from y, every row rotated left
// by `offset` with wrap-around (scrolling landscape layers).
//
// Rows that fall outside the destination are skipped and at most the destination's width is
// written; a negative offset rotates right. Within those limits the result is the plain copy.
#include "effects/sprites_clip.h"
#include "image/image_set.h"

#include <algorithm>
#include <cassert>

void ImageSet::scrollStrip(int destIndex, int srcIndex, int y, int offset)
{
    assert(srcIndex >= 0 && "strips are list images");
    Image& dest = image(destIndex);
    const Image& source = image(srcIndex);
    const int sourceWidth = source.width;
    if (sourceWidth <= 0)
        return;
    ClippedRun rows = clipRun(y, source.height, dest.height);
    if (rows.empty())
        return;
    const int width = std::min(sourceWidth, dest.width);
    // Proper modulo, so offset = sourceWidth copies unshifted and negative offsets work.
    const int start = ((offset % sourceWidth) + sourceWidth) % sourceWidth;
    // Destination column i reads source column (i + start) mod sourceWidth: one run up to the
    // source's right edge, then the wrapped run from its left edge.
    const int firstRun = std::min(width, sourceWidth - start);
    for (int j = rows.begin; j < rows.end; ++j) {
        const uint32_t* s = source.pixels + j * sourceWidth;
        uint32_t* d = dest.pixels + (y + j) * dest.width;
        std::copy(s + start, s + start + firstRun, d);
        std::copy(s, s + (width - firstRun), d + firstRun);
    }
}
