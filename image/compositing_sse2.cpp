// The compositing kernels four pixels at a time in SSE2 (part of every x86-64 CPU; a
// WebAssembly build maps these intrinsics onto its 128-bit SIMD).
//
// Bytes are widened to 16-bit lanes, where a byte times a weight of at most 255, and the sum
// of two such products, still fits (255·255 = 65025), so the shift by 8 and the truncation are
// those of the scalar two-channel arithmetic exactly. The pixels left over after the last group
// of four take the scalar helpers.
#include "image/compositing_kernels.h"

#ifdef SABLEWIND_HAS_SSE2
#include "image/pixel_ops.h"
#include "core/sse2_intrinsics.h"

namespace {

inline __m128i load(const uint32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(uint32_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

inline __m128i colourMask()
{
    return _mm_set1_epi32(0x00FFFFFF);
}

// (x·wx + y·wy) >> 8 in each 16-bit lane; x, y are widened bytes, wx, wy at most 255.
inline __m128i weighLanes(__m128i x, __m128i wx, __m128i y, __m128i wy)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, wx), _mm_mullo_epi16(y, wy)), 8);
}

// Each pixel's top byte, copied into all four 16-bit lanes of that pixel.
inline __m128i spreadAlpha(__m128i widened)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(widened, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// floor(c·level / 256) per colour byte of four pixels, top byte 0. With the byte in the high
// half of a 16-bit lane, the high half of the product with level is exactly c·level >> 8.
inline __m128i scaleColours(__m128i pixels, __m128i level)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, pixels), level);
    const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, pixels), level);
    return _mm_and_si128(_mm_packus_epi16(low, high), colourMask());
}

void crossfadeSse2(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(int16_t(255 - weight));
    const __m128i wb = _mm_set1_epi16(int16_t(weight));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i pa = load(a + i), pb = load(b + i);
        const __m128i low = weighLanes(_mm_unpacklo_epi8(pa, zero), wa, _mm_unpacklo_epi8(pb, zero), wb);
        const __m128i high = weighLanes(_mm_unpackhi_epi8(pa, zero), wa, _mm_unpackhi_epi8(pb, zero), wb);
        store(out + i, _mm_and_si128(_mm_packus_epi16(low, high), colourMask()));
    }
    for (; i < count; ++i)
        out[i] = weightPixels(a[i], 255 - weight, b[i], weight);
}

void alphaBlendSse2(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // Source weight max(α − (255 − level), 0): one saturating subtraction per lane.
    const __m128i threshold = _mm_set1_epi16(int16_t(255 - level));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = load(out + i), s = load(src + i);
        const __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
        const __m128i wLow = _mm_subs_epu16(spreadAlpha(sLow), threshold);
        const __m128i wHigh = _mm_subs_epu16(spreadAlpha(sHigh), threshold);
        const __m128i low = weighLanes(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(wLow, full), sLow, wLow);
        const __m128i high = weighLanes(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(wHigh, full), sHigh, wHigh);
        store(out + i, _mm_and_si128(_mm_packus_epi16(low, high), colourMask()));
    }
    for (; i < count; ++i)
        out[i] = blendByAlpha(out[i], src[i], level);
}

void addScaledSse2(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const __m128i weight = _mm_set1_epi16(int16_t(level));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        store(out + i, _mm_adds_epu8(load(out + i), scaleColours(load(src + i), weight)));
    for (; i < count; ++i)
        out[i] = addBytesSaturated(out[i], scalePixel(src[i], level));
}

void subtractScaledSse2(uint32_t* out, const uint32_t* src, int count, uint32_t level)
{
    const __m128i weight = _mm_set1_epi16(int16_t(level));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        store(out + i, _mm_subs_epu8(load(out + i), scaleColours(load(src + i), weight)));
    for (; i < count; ++i)
        out[i] = subtractBytesSaturated(out[i], scalePixel(src[i], level));
}

}  // namespace

const CompositingKernels SSE2_COMPOSITING_KERNELS = {crossfadeSse2, alphaBlendSse2, addScaledSse2, subtractScaledSse2};

#endif
