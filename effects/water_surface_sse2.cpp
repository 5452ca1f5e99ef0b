// The water ripple's passes in SSE2: each row four pixels at a time where four fit, the rest by
// the scalar spans, with the same integer and float steps. Where the vector path narrows a value
// (a light to ±255, channels to 16 bits), the clamp it then goes through gives the same byte.
#include "core/sse2_intrinsics.h"
#include "effects/water_surface.h"
#include "effects/water_surface_spans.h"

#ifdef SABLEWIND_HAS_SSE2

#include <algorithm>

namespace {

inline __m128i loadHeights(const uint32_t* p)
{
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi32(0xFF));
}

// Signed 32-bit lanes held to [low, high].
inline __m128i clampLanes(__m128i v, __m128i low, __m128i high)
{
    const __m128i belowLow = _mm_cmplt_epi32(v, low);
    v = _mm_or_si128(_mm_and_si128(belowLow, low), _mm_andnot_si128(belowLow, v));
    const __m128i aboveHigh = _mm_cmpgt_epi32(v, high);
    return _mm_or_si128(_mm_and_si128(aboveHigh, high), _mm_andnot_si128(aboveHigh, v));
}

void stepWavesSse2(const uint32_t* current, uint32_t* older, int w, int h)
{
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(255);
    const __m128 damping = _mm_set1_ps(0.99f);
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* c = current + y * w;
        uint32_t* o = older + y * w;
        int x = 1;
        for (; x + 4 <= w - 1; x += 4) {
            const __m128i sum = _mm_add_epi32(_mm_add_epi32(loadHeights(c + x - 1), loadHeights(c + x + 1)),
                                              _mm_add_epi32(loadHeights(c + x + w), loadHeights(c + x - w)));
            const __m128i n = _mm_sub_epi32(_mm_srli_epi32(sum, 1), loadHeights(o + x));
            const __m128 level = _mm_cvtepi32_ps(clampLanes(n, zero, top));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + x), _mm_cvttps_epi32(_mm_mul_ps(level, damping)));
        }
        water::stepWavesSpan(c, o, w, x, w - 1);
    }
}

void renderSurfaceSse2(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w, int h,
                       int shade)
{
    shade = std::clamp(shade, -256, 256);
    const int lastTexel = textureCount - 1;
    const __m128i zero = _mm_setzero_si128();
    const __m128i maxDy = _mm_set1_epi32(199);
    const __m128i lastIndex = _mm_set1_epi32(lastTexel);
    // A channel plus a light of 255 or more is 255 and minus 255 or more is 0: the light can be
    // held to ±255 and the sum saturated to a byte.
    const __m128i lightLimit = _mm_set1_epi32(255), lightFloor = _mm_set1_epi32(-255);
    const __m128i shadeLanes = _mm_set1_epi32(shade);
    // dy × w by 16-bit multiply-add: dy is 0 .. 199 and w below 2^15.
    const __m128i widthLanes = _mm_set1_epi32(w);
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i steps = _mm_setr_epi32(0, 1, 2, 3);
    alignas(16) int32_t index[4];
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* c = current + y * w;
        uint32_t* d = dest + y * w;
        int x = 1;
        for (; x + 4 <= w - 1; x += 4) {
            // dx stays below 320 and dy is held to 199, as in the scalar path.
            const __m128i slopeX = _mm_sub_epi32(loadHeights(c + x - 1), loadHeights(c + x + 1));
            const __m128i dx = _mm_andnot_si128(_mm_srai_epi32(slopeX, 31), slopeX);  // at least 0
            const __m128i dy = clampLanes(_mm_sub_epi32(loadHeights(c + x - w), loadHeights(c + x + w)), zero, maxDy);
            const __m128i at = _mm_add_epi32(_mm_set1_epi32(x + y * w), _mm_add_epi32(steps, dx));
            const __m128i sample = _mm_add_epi32(at, _mm_madd_epi16(dy, widthLanes));
            const __m128i beyond = _mm_cmpgt_epi32(sample, lastIndex);
            _mm_store_si128(reinterpret_cast<__m128i*>(index),
                            _mm_or_si128(_mm_and_si128(beyond, lastIndex), _mm_andnot_si128(beyond, sample)));
            const __m128i texels =
                _mm_setr_epi32(static_cast<int32_t>(texture[index[0]]), static_cast<int32_t>(texture[index[1]]),
                               static_cast<int32_t>(texture[index[2]]), static_cast<int32_t>(texture[index[3]]));
            const __m128i light = clampLanes(_mm_madd_epi16(dx, shadeLanes), lightFloor, lightLimit);
            // Each pixel's light in the four 16-bit lanes of its channels.
            const __m128i light16 = _mm_packs_epi32(light, light);
            const __m128i lightPairs = _mm_unpacklo_epi16(light16, light16);
            const __m128i lightLow = _mm_unpacklo_epi32(lightPairs, lightPairs);
            const __m128i lightHigh = _mm_unpackhi_epi32(lightPairs, lightPairs);
            const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(texels, zero), lightLow);
            const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(texels, zero), lightHigh);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(low, high), colourMask));
        }
        water::renderSpan(c, texture, lastTexel, d, w, y, x, w - 1, shade);
    }
}

}  // namespace

const WaterSurfaceKernels SSE2_WATER_SURFACE_KERNELS = {stepWavesSse2, renderSurfaceSse2};

#endif
