// The voxel kernels in NEON. The rays work four samples at once, lane by lane with the plain
// path's float operations in the same order (separate multiplies and adds, never fused), so
// every height and top is the same; the texel reads stay scalar. A colour mixes its three
// channels side by side, and the sky's gradient likewise.
#include "core/cpu_features.h"
#include "effects/voxel_ray.h"

#ifdef SABLEWIND_HAS_NEON
#include <arm_neon.h>

#include <cmath>

namespace {

// The masked heights of four texels whose linear indices are base + offset (wrapped).
inline float32x4_t texelHeights(const uint32_t* map, const uint32_t* base, uint32_t offset, uint32x4_t mask)
{
    const uint32_t texels[4] = {
        map[(base[0] + offset) & VOXEL_MAP_INDEX_MASK], map[(base[1] + offset) & VOXEL_MAP_INDEX_MASK],
        map[(base[2] + offset) & VOXEL_MAP_INDEX_MASK], map[(base[3] + offset) & VOXEL_MAP_INDEX_MASK]};
    return vcvtq_f32_s32(vreinterpretq_s32_u32(vandq_u32(vld1q_u32(texels), mask)));
}

void sampleRayNeon(const VoxelRay& ray, float* heights, int* tops)
{
    static_assert(VOXEL_SAMPLES % 4 == 0, "whole groups of four samples");
    const float32x4_t dirX = vdupq_n_f32(ray.dirX), dirY = vdupq_n_f32(ray.dirY);
    const float32x4_t camX = vdupq_n_f32(ray.camX), camY = vdupq_n_f32(ray.camY);
    const float32x4_t cameraHeight = vdupq_n_f32(ray.cameraHeight);
    const float32x4_t one = vdupq_n_f32(1.0f), four = vdupq_n_f32(4.0f);
    const float32x4_t topMin = vdupq_n_f32(static_cast<float>(VOXEL_TOP_MIN));
    const float32x4_t topMax = vdupq_n_f32(static_cast<float>(VOXEL_TOP_MAX));
    const uint32x4_t mx = vdupq_n_u32(ray.mx), my = vdupq_n_u32(ray.my);
    uint32_t base[4];

    const float firstDistances[4] = {0.0f, 1.0f, 2.0f, 3.0f};
    float32x4_t d = vld1q_f32(firstDistances);
    for (int sample = 0; sample < VOXEL_SAMPLES; sample += 4, d = vaddq_f32(d, four)) {
        const float32x4_t px = vaddq_f32(vmulq_f32(dirX, d), camX);
        const float32x4_t py = vaddq_f32(vmulq_f32(dirY, d), camY);
        // Conversion and rounding toward zero: trunc's value, its sign kept for −1 < x < 0.
        const uint32x4_t i = vandq_u32(vreinterpretq_u32_s32(vcvtq_s32_f32(px)), mx);
        const uint32x4_t j = vandq_u32(vreinterpretq_u32_s32(vcvtq_s32_f32(py)), my);
        const float32x4_t fx = vsubq_f32(px, vrndq_f32(px));
        const float32x4_t fy = vsubq_f32(py, vrndq_f32(py));
        vst1q_u32(base, vaddq_u32(vshlq_n_u32(j, 8), i));

        const float32x4_t restX = vsubq_f32(one, fx), restY = vsubq_f32(one, fy);
        const float32x4_t w00 = vmulq_f32(restX, restY), w10 = vmulq_f32(fx, restY);
        const float32x4_t w01 = vmulq_f32(restX, fy), w11 = vmulq_f32(fx, fy);
        const float32x4_t h00 = texelHeights(ray.heightMap, base, 0, mx);
        const float32x4_t h10 = texelHeights(ray.heightMap, base, 1, mx);
        const float32x4_t h01 = texelHeights(ray.heightMap, base, VOXEL_MAP_STRIDE, mx);
        const float32x4_t h11 = texelHeights(ray.heightMap, base, VOXEL_MAP_STRIDE + 1, mx);
        // ((h00·w00 + h10·w10) + h01·w01) + h11·w11, as the plain blend adds.
        const float32x4_t height = vaddq_f32(
            vaddq_f32(vaddq_f32(vmulq_f32(h00, w00), vmulq_f32(h10, w10)), vmulq_f32(h01, w01)), vmulq_f32(h11, w11));
        vst1q_f32(heights + sample, height);

        // Clamping before the conversion gives the clamped truncation; the number-preferring
        // max puts NaN at the minimum, as truncToInt's INT_MIN would.
        const float32x4_t v = vmulq_f32(vsubq_f32(height, cameraHeight), vld1q_f32(ray.scales + sample));
        const float32x4_t clamped = vminnmq_f32(vmaxnmq_f32(v, topMin), topMax);
        vst1q_s32(tops + sample, vcvtq_s32_f32(clamped));
    }
}

int channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 255);
}

uint32_t packColour(int r, int g, int b)
{
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// A texel's blue, green, red and top byte as four floats.
inline float32x4_t texelChannels(uint32_t texel)
{
    const uint8x8_t bytes = vreinterpret_u8_u32(vdup_n_u32(texel));
    return vcvtq_f32_u32(vmovl_u16(vget_low_u16(vmovl_u8(bytes))));
}

uint32_t sampleColourNeon(const VoxelColourMap& map, float px, float py, float fog)
{
    const int wholeX = static_cast<int>(px), wholeY = static_cast<int>(py);
    const uint32_t i = static_cast<uint32_t>(wholeX) & map.mx;
    const uint32_t j = static_cast<uint32_t>(wholeY) & map.my;
    const TexelQuad quad = quadAt(j * VOXEL_MAP_STRIDE + i);
    const Weights w = weightsFor(px - std::trunc(px), py - std::trunc(py));
    // The three channels side by side, each lane summed in the plain blend's order.
    const float32x4_t mixed = vaddq_f32(vaddq_f32(vaddq_f32(vmulq_n_f32(texelChannels(map.pixels[quad.i00]), w.w00),
                                                            vmulq_n_f32(texelChannels(map.pixels[quad.i10]), w.w10)),
                                                  vmulq_n_f32(texelChannels(map.pixels[quad.i01]), w.w01)),
                                        vmulq_n_f32(texelChannels(map.pixels[quad.i11]), w.w11));
    int32x4_t channels = vcvtq_s32_f32(mixed);
    if (fog != 0.0f) {
        const float32x4_t fogged =
            vaddq_f32(vmulq_n_f32(texelChannels(map.fogColour), fog), vmulq_n_f32(vcvtq_f32_s32(channels), 1.0f - fog));
        channels = vcvtq_s32_f32(fogged);
    }
    return packColour(vgetq_lane_s32(channels, 2), vgetq_lane_s32(channels, 1), vgetq_lane_s32(channels, 0));
}

// Blue, green and red in three lanes: each lane does the plain a·(1 − f) + b·f in float and
// truncates; the saturating narrowings hold the channels to 0 .. 255.
void gradientRunNeon(uint32_t* p, int count, int stride, uint32_t colourA, uint32_t colourB, float f, float step)
{
    const float aLanes[4] = {static_cast<float>(channel(colourA, 0)), static_cast<float>(channel(colourA, 8)),
                             static_cast<float>(channel(colourA, 16)), 0.0f};
    const float bLanes[4] = {static_cast<float>(channel(colourB, 0)), static_cast<float>(channel(colourB, 8)),
                             static_cast<float>(channel(colourB, 16)), 0.0f};
    const float32x4_t a = vld1q_f32(aLanes), b = vld1q_f32(bLanes);
    for (int i = 0; i < count; ++i, p += stride, f += step) {
        const float32x4_t mixed = vaddq_f32(vmulq_n_f32(a, 1.0f - f), vmulq_n_f32(b, f));
        const int16x4_t halves = vqmovn_s32(vcvtq_s32_f32(mixed));
        const uint8x8_t bytes = vqmovun_s16(vcombine_s16(halves, halves));
        *p = vget_lane_u32(vreinterpret_u32_u8(bytes), 0);
    }
}

}  // namespace

const VoxelKernels NEON_VOXEL_KERNELS = {sampleRayNeon, sampleColourNeon, gradientRunNeon};

#endif
