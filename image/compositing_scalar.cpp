// The portable compositing kernels: one pixel at a time, two channels per multiply. They are
// the reference every vector path is tested against, and the table chosen when no vector path
// is compiled in or the CPU has none.
#include "image/compositing_kernels.h"
#include "image/pixel_ops.h"

namespace {

void crossfadeScalar(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight)
{
    for (int i = 0; i < count; ++i)
        out[i] = weightPixels(a[i], 255 - weight, b[i], weight);
}

void alphaBlendScalar(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    // The source keeps max(α + level − 255, 0), so faint parts of a sprite vanish first as
    // the level falls.
    for (int i = 0; i < count; ++i)
        out[i] = blendByAlpha(out[i], src[i], level);
}

void addScaledScalar(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    for (int i = 0; i < count; ++i)
        out[i] = addBytesSaturated(out[i], scalePixel(src[i], level));
}

void subtractScaledScalar(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    for (int i = 0; i < count; ++i)
        out[i] = subtractBytesSaturated(out[i], scalePixel(src[i], level));
}

}  // namespace

const CompositingKernels SCALAR_COMPOSITING_KERNELS = {crossfadeScalar, alphaBlendScalar, addScaledScalar,
                                                       subtractScaledScalar};
