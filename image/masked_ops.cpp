// Image::addMasked and Image::subtractImage: whole-image saturating add and subtract between two
// images of the same size, channel by channel, leaving 0 in the top byte of every pixel written.
// Images of different sizes are a caller error (debug builds assert); release builds work on the
// pixels both images have.
#include "image/image.h"
#include "image/pixel_ops.h"

#include <algorithm>
#include <cassert>

void Image::addMasked(const Image& source)
{
    assert(source.pixelCount == pixelCount && "addMasked needs images of the same size");
    const int count = std::min(pixelCount, source.pixelCount);
    const uint32_t* in = source.pixels;
    uint32_t* out = pixels;
    for (int k = 0; k < count; ++k) {
        // Only where the source has something (any of its 32 bits set) does this pixel change;
        // chosen by mask rather than by branch, since glow layers mix black and lit pixels.
        const uint32_t keep = in[k] == 0 ? 0xFFFFFFFFu : 0u;
        out[k] = (out[k] & keep) | (addBytesSaturated(out[k], in[k]) & 0x00FFFFFFu & ~keep);
    }
}

void Image::subtractImage(const Image& source)
{
    assert(source.pixelCount == pixelCount && "subtractImage needs images of the same size");
    const int count = std::min(pixelCount, source.pixelCount);
    const uint32_t* in = source.pixels;
    uint32_t* out = pixels;
    for (int k = 0; k < count; ++k)
        out[k] = subtractBytesSaturated(out[k], in[k]) & 0x00FFFFFFu;
}
