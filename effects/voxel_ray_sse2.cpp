// The voxel kernels in SSE2. The rays work four samples at once, lane by lane with the plain
// path's float operations in the same order, so every height and top is the same; the texel
// reads stay scalar. A colour mixes its three channels side by side, and the sky's gradient
// likewise.
#include "core/sse2_intrinsics.h"
#include "effects/voxel_ray.h"

#ifdef SABLEWIND_HAS_SSE2

#include <cmath>

namespace {

// trunc(x) for x inside the int range, with the sign of x kept for −1 < x < 0 as trunc does.
inline __m128 truncated(__m128 x, __m128i whole)
{
    const __m128 sign = _mm_castsi128_ps(_mm_set1_epi32(INT32_MIN));
    return _mm_or_ps(_mm_cvtepi32_ps(whole), _mm_and_ps(x, sign));
}

// The masked heights of four texels whose linear indices are base + offset (wrapped).
inline __m128 texelHeights(const uint32_t* map, const int32_t* base, uint32_t offset, __m128i mask)
{
    const __m128i texels =
        _mm_setr_epi32(static_cast<int32_t>(map[(static_cast<uint32_t>(base[0]) + offset) & VOXEL_MAP_INDEX_MASK]),
                       static_cast<int32_t>(map[(static_cast<uint32_t>(base[1]) + offset) & VOXEL_MAP_INDEX_MASK]),
                       static_cast<int32_t>(map[(static_cast<uint32_t>(base[2]) + offset) & VOXEL_MAP_INDEX_MASK]),
                       static_cast<int32_t>(map[(static_cast<uint32_t>(base[3]) + offset) & VOXEL_MAP_INDEX_MASK]));
    return _mm_cvtepi32_ps(_mm_and_si128(texels, mask));
}

void sampleRaySse2(const VoxelRay& ray, float* heights, int* tops)
{
    static_assert(VOXEL_SAMPLES % 4 == 0, "whole groups of four samples");
    const __m128 dirX = _mm_set1_ps(ray.dirX), dirY = _mm_set1_ps(ray.dirY);
    const __m128 camX = _mm_set1_ps(ray.camX), camY = _mm_set1_ps(ray.camY);
    const __m128 cameraHeight = _mm_set1_ps(ray.cameraHeight);
    const __m128 one = _mm_set1_ps(1.0f), four = _mm_set1_ps(4.0f);
    const __m128 topMin = _mm_set1_ps(static_cast<float>(VOXEL_TOP_MIN));
    const __m128 topMax = _mm_set1_ps(static_cast<float>(VOXEL_TOP_MAX));
    const __m128i mx = _mm_set1_epi32(static_cast<int32_t>(ray.mx));
    const __m128i my = _mm_set1_epi32(static_cast<int32_t>(ray.my));
    alignas(16) int32_t base[4];

    __m128 d = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
    for (int sample = 0; sample < VOXEL_SAMPLES; sample += 4, d = _mm_add_ps(d, four)) {
        const __m128 px = _mm_add_ps(_mm_mul_ps(dirX, d), camX);
        const __m128 py = _mm_add_ps(_mm_mul_ps(dirY, d), camY);
        const __m128i wholeX = _mm_cvttps_epi32(px);
        const __m128i wholeY = _mm_cvttps_epi32(py);
        const __m128 fx = _mm_sub_ps(px, truncated(px, wholeX));
        const __m128 fy = _mm_sub_ps(py, truncated(py, wholeY));
        const __m128i i = _mm_and_si128(wholeX, mx);
        const __m128i j = _mm_and_si128(wholeY, my);
        _mm_store_si128(reinterpret_cast<__m128i*>(base), _mm_add_epi32(_mm_slli_epi32(j, 8), i));

        const __m128 restX = _mm_sub_ps(one, fx), restY = _mm_sub_ps(one, fy);
        const __m128 w00 = _mm_mul_ps(restX, restY), w10 = _mm_mul_ps(fx, restY);
        const __m128 w01 = _mm_mul_ps(restX, fy), w11 = _mm_mul_ps(fx, fy);
        const __m128 h00 = texelHeights(ray.heightMap, base, 0, mx);
        const __m128 h10 = texelHeights(ray.heightMap, base, 1, mx);
        const __m128 h01 = texelHeights(ray.heightMap, base, VOXEL_MAP_STRIDE, mx);
        const __m128 h11 = texelHeights(ray.heightMap, base, VOXEL_MAP_STRIDE + 1, mx);
        // ((h00·w00 + h10·w10) + h01·w01) + h11·w11, as the plain blend adds.
        const __m128 height =
            _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(h00, w00), _mm_mul_ps(h10, w10)), _mm_mul_ps(h01, w01)),
                       _mm_mul_ps(h11, w11));
        _mm_storeu_ps(heights + sample, height);

        // Clamping before the conversion gives the clamped truncation: trunc(v) ≥ 199 exactly
        // when v ≥ 199 and < 2 exactly when v < 2; max puts NaN at the minimum, as truncToInt's
        // INT_MIN would.
        const __m128 v = _mm_mul_ps(_mm_sub_ps(height, cameraHeight), _mm_loadu_ps(ray.scales + sample));
        const __m128 clamped = _mm_min_ps(_mm_max_ps(v, topMin), topMax);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tops + sample), _mm_cvttps_epi32(clamped));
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
inline __m128 texelChannels(uint32_t texel)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int32_t>(texel));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

uint32_t sampleColourSse2(const VoxelColourMap& map, float px, float py, float fog)
{
    const int wholeX = static_cast<int>(px), wholeY = static_cast<int>(py);
    const uint32_t i = static_cast<uint32_t>(wholeX) & map.mx;
    const uint32_t j = static_cast<uint32_t>(wholeY) & map.my;
    const TexelQuad quad = quadAt(j * VOXEL_MAP_STRIDE + i);
    const Weights w = weightsFor(px - std::trunc(px), py - std::trunc(py));
    // The three channels side by side, each lane summed in the plain blend's order.
    const __m128 mixed =
        _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(texelChannels(map.pixels[quad.i00]), _mm_set1_ps(w.w00)),
                                         _mm_mul_ps(texelChannels(map.pixels[quad.i10]), _mm_set1_ps(w.w10))),
                              _mm_mul_ps(texelChannels(map.pixels[quad.i01]), _mm_set1_ps(w.w01))),
                   _mm_mul_ps(texelChannels(map.pixels[quad.i11]), _mm_set1_ps(w.w11)));
    __m128i channels = _mm_cvttps_epi32(mixed);
    if (fog != 0.0f) {
        const __m128 fogged = _mm_add_ps(_mm_mul_ps(texelChannels(map.fogColour), _mm_set1_ps(fog)),
                                         _mm_mul_ps(_mm_cvtepi32_ps(channels), _mm_set1_ps(1.0f - fog)));
        channels = _mm_cvttps_epi32(fogged);
    }
    alignas(16) int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), channels);
    return packColour(lanes[2], lanes[1], lanes[0]);
}

// Blue, green and red in three lanes: each lane does the plain a·(1 − f) + b·f in float and
// truncates; the saturating packs hold the channels to 0 .. 255.
void gradientRunSse2(uint32_t* p, int count, int stride, uint32_t colourA, uint32_t colourB, float f, float step)
{
    const __m128 a = _mm_setr_ps(static_cast<float>(channel(colourA, 0)), static_cast<float>(channel(colourA, 8)),
                                 static_cast<float>(channel(colourA, 16)), 0.0f);
    const __m128 b = _mm_setr_ps(static_cast<float>(channel(colourB, 0)), static_cast<float>(channel(colourB, 8)),
                                 static_cast<float>(channel(colourB, 16)), 0.0f);
    for (int i = 0; i < count; ++i, p += stride, f += step) {
        const __m128 mixed = _mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(1.0f - f)), _mm_mul_ps(b, _mm_set1_ps(f)));
        const __m128i words = _mm_cvttps_epi32(mixed);
        const __m128i halves = _mm_packs_epi32(words, words);
        *p = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
    }
}

}  // namespace

const VoxelKernels SSE2_VOXEL_KERNELS = {sampleRaySse2, sampleColourSse2, gradientRunSse2};

#endif
