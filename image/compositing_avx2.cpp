// The compositing kernels eight pixels at a time in AVX2, chosen at run time only on CPUs that
// have it. Each function carries its own target attribute (no file-wide -mavx2), so nothing
// compiled here can leak AVX2 instructions into code that runs on other CPUs.
//
// The arithmetic is that of the SSE2 kernels: bytes widened to 16-bit lanes, products of at
// most 255·255, shift by 8. AVX2 unpacks and packs within each 128-bit half, so a pack undoes
// its unpacks in place and the pixel order is kept. Left-over pixels take the scalar helpers.
#include "image/compositing_kernels.h"

#ifdef SABLEWIND_HAS_AVX2
#include "image/pixel_ops.h"

#include <immintrin.h>

#define AVX2_INLINE SABLEWIND_AVX2_FUNCTION inline __attribute__((always_inline))

namespace {

AVX2_INLINE __m256i load(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
AVX2_INLINE void store(uint32_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

AVX2_INLINE __m256i weighLanes(__m256i x, __m256i wx, __m256i y, __m256i wy)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, wx), _mm256_mullo_epi16(y, wy)), 8);
}

AVX2_INLINE __m256i spreadAlpha(__m256i widened)
{
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(widened, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// floor(c·level / 256) per colour byte, top byte 0 (the byte in the high half of a 16-bit lane).
AVX2_INLINE __m256i scaleColours(__m256i pixels, __m256i level)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, pixels), level);
    const __m256i high = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, pixels), level);
    return _mm256_and_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(0x00FFFFFF));
}

SABLEWIND_AVX2_FUNCTION void crossfadeAvx2(uint32_t* out, const uint32_t* a, const uint32_t* b, int count,
                                           uint32_t weight)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i wa = _mm256_set1_epi16(int16_t(255 - weight));
    const __m256i wb = _mm256_set1_epi16(int16_t(weight));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i pa = load(a + i), pb = load(b + i);
        const __m256i low = weighLanes(_mm256_unpacklo_epi8(pa, zero), wa, _mm256_unpacklo_epi8(pb, zero), wb);
        const __m256i high = weighLanes(_mm256_unpackhi_epi8(pa, zero), wa, _mm256_unpackhi_epi8(pb, zero), wb);
        store(out + i, _mm256_and_si256(_mm256_packus_epi16(low, high), colours));
    }
    for (; i < count; ++i)
        out[i] = weightPixels(a[i], 255 - weight, b[i], weight);
}

SABLEWIND_AVX2_FUNCTION void alphaBlendAvx2(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colours = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i threshold = _mm256_set1_epi16(int16_t(255 - level));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = load(out + i), s = load(src + i);
        const __m256i sLow = _mm256_unpacklo_epi8(s, zero), sHigh = _mm256_unpackhi_epi8(s, zero);
        const __m256i wLow = _mm256_subs_epu16(spreadAlpha(sLow), threshold);
        const __m256i wHigh = _mm256_subs_epu16(spreadAlpha(sHigh), threshold);
        const __m256i low = weighLanes(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(wLow, full), sLow, wLow);
        const __m256i high = weighLanes(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(wHigh, full), sHigh, wHigh);
        store(out + i, _mm256_and_si256(_mm256_packus_epi16(low, high), colours));
    }
    for (; i < count; ++i)
        out[i] = blendByAlpha(out[i], src[i], level);
}

SABLEWIND_AVX2_FUNCTION void addScaledAvx2(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const __m256i weight = _mm256_set1_epi16(int16_t(level));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        store(out + i, _mm256_adds_epu8(load(out + i), scaleColours(load(src + i), weight)));
    for (; i < count; ++i)
        out[i] = addBytesSaturated(out[i], scalePixel(src[i], level));
}

SABLEWIND_AVX2_FUNCTION void subtractScaledAvx2(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const __m256i weight = _mm256_set1_epi16(int16_t(level));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        store(out + i, _mm256_subs_epu8(load(out + i), scaleColours(load(src + i), weight)));
    for (; i < count; ++i)
        out[i] = subtractBytesSaturated(out[i], scalePixel(src[i], level));
}

}  // namespace

const CompositingKernels AVX2_COMPOSITING_KERNELS = {crossfadeAvx2, alphaBlendAvx2, addScaledAvx2, subtractScaledAvx2};

#endif
