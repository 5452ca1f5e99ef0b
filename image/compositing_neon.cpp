// The compositing kernels sixteen pixels at a time in NEON (part of every AArch64 CPU).
//
// The interleaving loads split sixteen pixels into one register per channel; a byte times a
// weight of at most 255, and the sum of two such products, fits a 16-bit lane (255·255 =
// 65025), so the shift by 8 and the truncation are those of the scalar two-channel arithmetic
// exactly. The pixels left over after the last group of sixteen take the scalar helpers.
#include "image/compositing_kernels.h"

#ifdef SABLEWIND_HAS_NEON
#include "image/pixel_ops.h"

#include <arm_neon.h>

namespace {

// (x·wx + y·wy) >> 8 per byte of sixteen; wx and wy at most 255.
inline uint8x16_t weighBytes(uint8x16_t x, uint8x16_t wx, uint8x16_t y, uint8x16_t wy)
{
    const uint16x8_t low = vmlal_u8(vmull_u8(vget_low_u8(x), vget_low_u8(wx)), vget_low_u8(y), vget_low_u8(wy));
    const uint16x8_t high = vmlal_high_u8(vmull_high_u8(x, wx), y, wy);
    return vcombine_u8(vshrn_n_u16(low, 8), vshrn_n_u16(high, 8));
}

// c·level >> 8 per byte of sixteen.
inline uint8x16_t scaleBytes(uint8x16_t c, uint8x16_t level)
{
    return vcombine_u8(vshrn_n_u16(vmull_u8(vget_low_u8(c), vget_low_u8(level)), 8),
                       vshrn_n_u16(vmull_high_u8(c, level), 8));
}

uint8_t* bytes(uint32_t* p)
{
    return reinterpret_cast<uint8_t*>(p);
}
const uint8_t* bytes(const uint32_t* p)
{
    return reinterpret_cast<const uint8_t*>(p);
}

void crossfadeNeon(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight)
{
    const uint8x16_t wa = vdupq_n_u8(static_cast<uint8_t>(255 - weight)), wb = vdupq_n_u8(static_cast<uint8_t>(weight));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const uint8x16x4_t pa = vld4q_u8(bytes(a + i)), pb = vld4q_u8(bytes(b + i));
        uint8x16x4_t mixed;
        for (int c = 0; c < 3; ++c)
            mixed.val[c] = weighBytes(pa.val[c], wa, pb.val[c], wb);
        mixed.val[3] = vdupq_n_u8(0);
        vst4q_u8(bytes(out + i), mixed);
    }
    for (; i < count; ++i)
        out[i] = weightPixels(a[i], 255 - weight, b[i], weight);
}

void alphaBlendNeon(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    // Source weight max(α − (255 − level), 0): one saturating subtraction per pixel.
    const uint8x16_t threshold = vdupq_n_u8(static_cast<uint8_t>(255 - level));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const uint8x16x4_t d = vld4q_u8(bytes(out + i)), s = vld4q_u8(bytes(src + i));
        const uint8x16_t sourceWeight = vqsubq_u8(s.val[3], threshold);
        const uint8x16_t destWeight = vmvnq_u8(sourceWeight);  // 255 − w
        uint8x16x4_t mixed;
        for (int c = 0; c < 3; ++c)
            mixed.val[c] = weighBytes(d.val[c], destWeight, s.val[c], sourceWeight);
        mixed.val[3] = vdupq_n_u8(0);
        vst4q_u8(bytes(out + i), mixed);
    }
    for (; i < count; ++i)
        out[i] = blendByAlpha(out[i], src[i], level);
}

void addScaledNeon(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const uint8x16_t weight = vdupq_n_u8(static_cast<uint8_t>(level));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        uint8x16x4_t d = vld4q_u8(bytes(out + i));
        const uint8x16x4_t s = vld4q_u8(bytes(src + i));
        for (int c = 0; c < 3; ++c)
            d.val[c] = vqaddq_u8(d.val[c], scaleBytes(s.val[c], weight));
        vst4q_u8(bytes(out + i), d);  // the top bytes stay
    }
    for (; i < count; ++i)
        out[i] = addBytesSaturated(out[i], scalePixel(src[i], level));
}

void subtractScaledNeon(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const uint8x16_t weight = vdupq_n_u8(static_cast<uint8_t>(level));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        uint8x16x4_t d = vld4q_u8(bytes(out + i));
        const uint8x16x4_t s = vld4q_u8(bytes(src + i));
        for (int c = 0; c < 3; ++c)
            d.val[c] = vqsubq_u8(d.val[c], scaleBytes(s.val[c], weight));
        vst4q_u8(bytes(out + i), d);  // the top bytes stay
    }
    for (; i < count; ++i)
        out[i] = subtractBytesSaturated(out[i], scalePixel(src[i], level));
}

}  // namespace

const CompositingKernels NEON_COMPOSITING_KERNELS = {crossfadeNeon, alphaBlendNeon, addScaledNeon, subtractScaledNeon};

#endif
