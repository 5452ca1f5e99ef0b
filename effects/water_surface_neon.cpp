// The water ripple's passes in NEON: each row four pixels at a time where four fit, the rest by
// the scalar spans, with the same integer and float steps. The light is held to ±255 before it
// is narrowed to 16 bits, and the channels saturate to bytes, which the scalar clamp also gives.
#include "core/cpu_features.h"
#include "effects/water_surface.h"
#include "effects/water_surface_spans.h"

#ifdef SABLEWIND_HAS_NEON
#include <arm_neon.h>

#include <algorithm>

namespace {

inline int32x4_t loadHeights(const uint32_t* p)
{
    return vreinterpretq_s32_u32(vandq_u32(vld1q_u32(p), vdupq_n_u32(0xFF)));
}

void stepWavesNeon(const uint32_t* current, uint32_t* older, int w, int h)
{
    const int32x4_t zero = vdupq_n_s32(0), top = vdupq_n_s32(255);
    const float32x4_t damping = vdupq_n_f32(0.99f);
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* c = current + y * w;
        uint32_t* o = older + y * w;
        int x = 1;
        for (; x + 4 <= w - 1; x += 4) {
            const int32x4_t sum = vaddq_s32(vaddq_s32(loadHeights(c + x - 1), loadHeights(c + x + 1)),
                                            vaddq_s32(loadHeights(c + x + w), loadHeights(c + x - w)));
            // The sum is not negative, so the shift is the scalar halving.
            const int32x4_t n = vsubq_s32(vshrq_n_s32(sum, 1), loadHeights(o + x));
            const float32x4_t level = vcvtq_f32_s32(vminq_s32(vmaxq_s32(n, zero), top));
            vst1q_u32(o + x, vreinterpretq_u32_s32(vcvtq_s32_f32(vmulq_f32(level, damping))));
        }
        water::stepWavesSpan(c, o, w, x, w - 1);
    }
}

// Each of four 16-bit values repeated over the four channel lanes of its pixel: pixels 0 and 1
// in low, 2 and 3 in high.
inline void spreadOverChannels(int16x4_t values, int16x8_t& low, int16x8_t& high)
{
    const int16x4x2_t pairs = vzip_s16(values, values);
    const int16x4x2_t first = vzip_s16(pairs.val[0], pairs.val[0]);
    const int16x4x2_t second = vzip_s16(pairs.val[1], pairs.val[1]);
    low = vcombine_s16(first.val[0], first.val[1]);
    high = vcombine_s16(second.val[0], second.val[1]);
}

void renderSurfaceNeon(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w, int h,
                       int shade)
{
    shade = std::clamp(shade, -256, 256);
    const int lastTexel = textureCount - 1;
    const int32x4_t zero = vdupq_n_s32(0);
    const int32x4_t maxDy = vdupq_n_s32(199);
    const int32x4_t lastIndex = vdupq_n_s32(lastTexel);
    const int32x4_t lightLimit = vdupq_n_s32(255), lightFloor = vdupq_n_s32(-255);
    const int32x4_t shadeLanes = vdupq_n_s32(shade);
    const int32x4_t widthLanes = vdupq_n_s32(w);
    const uint32x4_t colourMask = vdupq_n_u32(0x00FFFFFF);
    const int32_t stepValues[4] = {0, 1, 2, 3};
    const int32x4_t steps = vld1q_s32(stepValues);
    int32_t index[4];
    uint32_t texels[4];
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* c = current + y * w;
        uint32_t* d = dest + y * w;
        int x = 1;
        for (; x + 4 <= w - 1; x += 4) {
            const int32x4_t dx = vmaxq_s32(vsubq_s32(loadHeights(c + x - 1), loadHeights(c + x + 1)), zero);
            const int32x4_t dy =
                vminq_s32(vmaxq_s32(vsubq_s32(loadHeights(c + x - w), loadHeights(c + x + w)), zero), maxDy);
            const int32x4_t at = vaddq_s32(vdupq_n_s32(x + y * w), vaddq_s32(steps, dx));
            vst1q_s32(index, vminq_s32(vmlaq_s32(at, dy, widthLanes), lastIndex));
            texels[0] = texture[index[0]];
            texels[1] = texture[index[1]];
            texels[2] = texture[index[2]];
            texels[3] = texture[index[3]];
            const uint8x16_t bytes = vreinterpretq_u8_u32(vld1q_u32(texels));
            const int32x4_t light = vminq_s32(vmaxq_s32(vmulq_s32(dx, shadeLanes), lightFloor), lightLimit);
            int16x8_t lightLow, lightHigh;
            spreadOverChannels(vmovn_s32(light), lightLow, lightHigh);
            const int16x8_t low = vaddq_s16(vreinterpretq_s16_u16(vmovl_u8(vget_low_u8(bytes))), lightLow);
            const int16x8_t high = vaddq_s16(vreinterpretq_s16_u16(vmovl_u8(vget_high_u8(bytes))), lightHigh);
            const uint8x16_t lit = vcombine_u8(vqmovun_s16(low), vqmovun_s16(high));
            vst1q_u32(d + x, vandq_u32(vreinterpretq_u32_u8(lit), colourMask));
        }
        water::renderSpan(c, texture, lastTexel, d, w, y, x, w - 1, shade);
    }
}

}  // namespace

const WaterSurfaceKernels NEON_WATER_SURFACE_KERNELS = {stepWavesNeon, renderSurfaceNeon};

#endif
