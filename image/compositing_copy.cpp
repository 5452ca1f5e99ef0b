// The copy family of whole-image compositing: ImageSet::copy, copyFromSet and copyWindow.
//
// Sizes are not reconciled by the callers: the presentation copies 320 × 200 images onto each
// other and takes 320 × 200 windows out of larger sources. Any other combination is a caller
// error (debug builds assert); release builds copy only the part that lies inside both images,
// so no pixel outside either image is ever touched.
#include "image/image_set.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

void ImageSet::copy(int destIndex, int srcIndex)
{
    assert(destIndex >= -1 && srcIndex >= -1 && "copy takes the canvas or list images");
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    // The mode travels with the picture, before any pixel moves: copying a keyed sprite onto
    // the canvas makes the canvas itself a keyed source.
    const int mode = src.blendMode;
    dest.blendMode = mode;

    assert(src.width >= dest.width && src.height >= dest.height && "copy source smaller than destination");
    const int columns = std::min(dest.width, src.width);
    const int rows = std::min(dest.height, src.height);
    for (int y = 0; y < rows; ++y) {
        const uint32_t* in = src.pixels + ptrdiff_t(y) * src.width;
        uint32_t* out = dest.pixels + ptrdiff_t(y) * dest.width;
        if (mode == BLEND_COLOUR_KEY) {
            // All 32 bits are compared: a black pixel with a non-zero top byte is drawn.
            for (int x = 0; x < columns; ++x)
                if (in[x] != 0)
                    out[x] = in[x];
        } else {
            for (int x = 0; x < columns; ++x)
                out[x] = in[x];
        }
    }
}

void ImageSet::copyFromSet(int destIndex, const ImageSet& other, int srcIndex)
{
    Image& dest = image(destIndex);
    const Image& src = other.image(srcIndex);
    assert(src.pixelCount >= dest.pixelCount && "copyFromSet source smaller than destination");
    const int count = std::min(dest.pixelCount, src.pixelCount);
    // The two images may share one buffer; memmove is exact for that too.
    if (count > 0)
        std::memmove(dest.pixels, src.pixels, size_t(count) * sizeof(uint32_t));
}

void ImageSet::copyWindow(int destIndex, int srcIndex, int srcX, int srcY)
{
    assert(destIndex >= -1 && srcIndex >= 0 && "copyWindow takes a list image as source");
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    if (src.blendMode != BLEND_OPAQUE)
        return;

    // Destination columns [x0, x1) and rows [y0, y1) whose window pixel lies in the source;
    // 64-bit so that far-away offsets cannot overflow.
    const int64_t x0 = std::max<int64_t>(0, -int64_t(srcX));
    const int64_t x1 = std::min<int64_t>(dest.width, int64_t(src.width) - srcX);
    const int64_t y0 = std::max<int64_t>(0, -int64_t(srcY));
    const int64_t y1 = std::min<int64_t>(dest.height, int64_t(src.height) - srcY);
    assert(x0 == 0 && y0 == 0 && x1 == dest.width && y1 == dest.height && "copyWindow window leaves the source");
    const int64_t columns = x1 - x0;
    for (int64_t y = y0; y < y1 && columns > 0; ++y) {
        const uint32_t* in = src.pixels + (y + srcY) * src.width + (x0 + srcX);
        uint32_t* out = dest.pixels + y * dest.width + x0;
        for (int64_t x = 0; x < columns; ++x)
            out[x] = in[x];
    }
}
