// Saturating layers and level folding over whole images: ImageSet::addScaled, subtractScaled
// and levelDifference.
//
// A layer is scaled by level/256 per colour channel (top byte 0), then added to or subtracted
// from the destination with every byte clamped at 255 or 0. Sizes the callers leave
// unreconciled are clipped in release builds and asserted in debug builds; no operation ever
// reaches outside an image.
#include "image/compositing_kernels.h"
#include "core/frame_geometry.h"
#include "image/image_set.h"
#include "image/pixel_ops.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// Rows of the destination of addScaled are this far apart, whatever the destination's width:
// every destination the presentation uses is a whole frame wide.
constexpr int ADD_SCALED_STRIDE = FRAME_WIDTH;

uint32_t clampLevel(int level)
{
    return level >= 255 ? 255u : level <= 0 ? 0u : uint32_t(level);
}

// min(|ch − level|, 255) for one colour byte; level is kept within −255..510.
inline uint32_t foldAroundLevel(uint32_t channel, int level)
{
    const int distance = int(channel) - level;
    const int folded = distance < 0 ? -distance : distance;
    return uint32_t(folded > 255 ? 255 : folded);
}

}  // namespace

void ImageSet::addScaled(int destIndex, int srcIndex, int level)
{
    assert(srcIndex >= -1 && "addScaled takes the canvas or a list image as source");
    const uint32_t weight = clampLevel(level);
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    assert(src.width <= ADD_SCALED_STRIDE && "addScaled source wider than a destination row");
    assert((src.height == 0 || int64_t(src.height - 1) * ADD_SCALED_STRIDE + src.width <= dest.pixelCount) &&
           "addScaled destination too small for the source");
    const int columns = std::min(src.width, ADD_SCALED_STRIDE);
    const CompositingKernels& kernels = compositingKernels();
    if (src.width == ADD_SCALED_STRIDE && int64_t(src.height) * ADD_SCALED_STRIDE <= dest.pixelCount) {
        // Source rows are as long as the stride: the rows join into one run.
        kernels.addScaled(dest.pixels, src.pixels, src.width * src.height, weight);
        return;
    }
    for (int y = 0; y < src.height; ++y) {
        const int64_t rowStart = int64_t(y) * ADD_SCALED_STRIDE;
        if (rowStart >= dest.pixelCount)
            break;
        const int rowColumns = int(std::min<int64_t>(columns, dest.pixelCount - rowStart));
        kernels.addScaled(dest.pixels + rowStart, src.pixels + ptrdiff_t(y) * src.width, rowColumns, weight);
    }
}

void ImageSet::subtractScaled(int destIndex, int srcIndex, int level)
{
    const uint32_t weight = clampLevel(level);
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    // subtractPixelSaturated never changes a pixel from index 640 × 480 on; stopping the loop
    // there gives the same result without testing every index.
    const int reach = std::min(src.pixelCount, DISPLAY_PIXEL_COUNT);
    assert(dest.pixelCount >= reach && "subtractScaled destination smaller than source");
    const int count = std::min(reach, dest.pixelCount);
    compositingKernels().subtractScaled(dest.pixels, src.pixels, count, weight);
}

void ImageSet::levelDifference(int destIndex, int srcIndex, int level)
{
    assert(srcIndex >= -1 && "levelDifference takes the canvas or a list image as source");
    // Below −255 or above 510 every byte already folds to 255; the clamp only keeps the
    // subtraction from overflowing.
    const int bounded = std::min(std::max(level, -255), 510);
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    const int sourceCount = src.width * src.height;
    assert(dest.pixelCount >= sourceCount && "levelDifference destination smaller than source");
    const int count = std::min(sourceCount, dest.pixelCount);
    const uint32_t* in = src.pixels;
    uint32_t* out = dest.pixels;
    for (int i = 0; i < count; ++i) {
        const uint32_t s = in[i];
        // The destination's top byte is kept; only the three colour bytes are written.
        out[i] = (out[i] & 0xFF000000u) | foldAroundLevel(s & 0xFF, bounded) |
                 (foldAroundLevel((s >> 8) & 0xFF, bounded) << 8) | (foldAroundLevel((s >> 16) & 0xFF, bounded) << 16);
    }
}
