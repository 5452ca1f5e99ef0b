// Weighted blends of whole images: ImageSet::crossfade, alphaBlend and alphaBlendLevel.
//
// Every result is floor((c1·w1 + c2·w2) / 256) per colour channel with weights summing to
// 255, so even full weight gives 255/256 of a colour (white fades to 0xFEFEFE); the top byte
// of each result is 0. The destination may be one of the sources: each pixel's inputs are read
// before it is written. Sizes the callers leave unreconciled are clipped to the smallest image
// in release builds and asserted in debug builds.
#include "image/compositing_kernels.h"
#include "image/image_set.h"

#include <algorithm>
#include <cassert>

namespace {

uint32_t clampWeight(int weight)
{
    return weight >= 255 ? 255u : weight <= 0 ? 0u : uint32_t(weight);
}

}  // namespace

void ImageSet::crossfade(int destIndex, int aIndex, int bIndex, int weight)
{
    const uint32_t w = clampWeight(weight);
    Image& dest = image(destIndex);
    const Image& a = image(aIndex);
    const Image& b = image(bIndex);
    assert(a.pixelCount >= b.pixelCount && dest.pixelCount >= b.pixelCount && "crossfade images too small");
    const int count = std::min({b.pixelCount, a.pixelCount, dest.pixelCount});
    compositingKernels().crossfade(dest.pixels, a.pixels, b.pixels, count, w);
}

void ImageSet::alphaBlend(int destIndex, int srcIndex)
{
    assert(srcIndex >= -1 && "alphaBlend takes the canvas or a list image as source");
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    const int sourceCount = src.width * src.height;
    assert(dest.pixelCount >= sourceCount && "alphaBlend destination smaller than source");
    const int count = std::min(sourceCount, dest.pixelCount);
    // At level 255 the source weighs exactly its alpha.
    compositingKernels().alphaBlend(dest.pixels, src.pixels, count, 255);
}

void ImageSet::alphaBlendLevel(int destIndex, int srcIndex, int level)
{
    assert(destIndex >= -1 && "alphaBlendLevel takes the canvas or a list image as destination");
    // Any level at or below 0 already gives the destination full weight for every alpha, so
    // raising it to 0 changes no result and keeps 510 − α − level from overflowing.
    const int lifted = std::min(std::max(level, 0), 255);
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    const int destCount = dest.width * dest.height;
    assert(src.pixelCount >= destCount && "alphaBlendLevel source smaller than destination");
    const int count = std::min(destCount, src.pixelCount);
    compositingKernels().alphaBlend(dest.pixels, src.pixels, count, uint32_t(lifted));
}
