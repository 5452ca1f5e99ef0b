// ImageSet::blendTrail: a feedback trail. The destination is averaged with the source a number
// of times, then the mix is copied back into the source so the next frame draws over it.
#include "image/image_set.h"

#include <algorithm>
#include <cstdint>

void ImageSet::blendTrail(int destIndex, int srcIndex, int passes)
{
    Image& dest = image(destIndex);
    Image& src = image(srcIndex);
    // The source should hold at least as many pixels as the destination; a smaller one is only
    // mixed and written as far as it reaches.
    const int count = std::min(dest.pixelCount, src.pixelCount);
    uint32_t* d = dest.pixels;
    uint32_t* s = src.pixels;
    for (int pass = 0; pass < passes; ++pass) {
        // Dropping each channel's low bit before adding keeps the channels from carrying into
        // each other, so one add and one shift average all three.
        for (int j = 0; j < count; ++j)
            d[j] = ((s[j] & 0xFEFEFEu) + (d[j] & 0xFEFEFEu)) >> 1;
    }
    std::copy(d, d + count, s);
}
