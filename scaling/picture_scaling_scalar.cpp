// The portable picture-scaling kernels: one value at a time.
#include "scaling/picture_scaling_kernels.h"

namespace {

void expandBytesScalar(const uint8_t* values, const uint16_t* widths, int count, uint8_t* to)
{
    for (int i = 0; i < count; ++i) {
        const uint8_t value = values[i];
        // The pointer carries over from run to run: widths 2, 0, 3 fill bytes 0–1, nothing, then
        // bytes 2–4.
        for (uint8_t* end = to + widths[i]; to < end; ++to)
            *to = value;
    }
}

void widenWordsScalar(const uint32_t* from, int count, int scale, uint32_t* to)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t value = from[i];
        for (uint32_t* end = to + scale; to < end; ++to)
            *to = value;
    }
}

}  // namespace

// The included header's extern declaration gives this const table external linkage; the SSE2
// widening calls it for leftover pixels.
const PictureScalingKernels SCALAR_PICTURE_SCALING = {expandBytesScalar, widenWordsScalar};
