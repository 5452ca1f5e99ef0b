// The water ripple's passes. Each row is done four pixels at a time by SSE2 where four fit and
// pixel by pixel for the rest (and in the plain path), with the same integer and float steps:
// heights are bytes, the damping is one float multiply truncated, the light saturates per
// channel. Where the vector path narrows a value (a light to ±255, channels to 16 bits), the
// clamp it then goes through gives the same byte.
#include "effects/water_surface.h"
#include "core/sse2_intrinsics.h"

#include <algorithm>

namespace {

inline int height(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}

inline int clampByte(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// The damping by 0.99, truncated; n is 0 .. 255.
inline int damped(int n)
{
    return static_cast<int>(static_cast<float>(n) * 0.99f);
}

// newest ← neighbours' mean height × 2 − older height, damped; never below 0.
void stepWavesSpan(const uint32_t* c, uint32_t* o, int w, int x, int end)
{
    for (; x < end; ++x) {
        const int n = (height(c[x - 1]) + height(c[x + 1]) + height(c[x + w]) + height(c[x - w])) / 2 - height(o[x]);
        o[x] = static_cast<uint32_t>(damped(clampByte(n)));
    }
}

// Slopes are at most 255 and the shade is held to ±256 by the caller, so dx × shade cannot
// overflow.
void renderSpan(const uint32_t* c, const uint32_t* texture, int lastTexel, uint32_t* d, int w, int y, int x, int end,
                int shade)
{
    for (; x < end; ++x) {
        // A negative slope displaces nothing; the limits are those of the 320 × 200 picture.
        const int dx = std::clamp(height(c[x - 1]) - height(c[x + 1]), 0, 319);
        const int dy = std::clamp(height(c[x - w]) - height(c[x + w]), 0, 199);
        // Past the right edge the sample runs on into the next row, as the linear index
        // gives; past the texture's last pixel it stays on that pixel.
        const int sample = std::min((x + dx) + (y + dy) * w, lastTexel);
        const uint32_t s = texture[sample];
        const int light = dx * shade;
        const int red = clampByte(static_cast<int>((s >> 16) & 0xFF) + light);
        const int green = clampByte(static_cast<int>((s >> 8) & 0xFF) + light);
        const int blue = clampByte(static_cast<int>(s & 0xFF) + light);
        d[x] = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
    }
}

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

}  // namespace

void stepWavesPlain(const uint32_t* current, uint32_t* older, int w, int h)
{
    for (int y = 1; y < h - 1; ++y)
        stepWavesSpan(current + y * w, older + y * w, w, 1, w - 1);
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
        stepWavesSpan(c, o, w, x, w - 1);
    }
}

void renderSurfacePlain(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w,
                        int h, int shade)
{
    shade = std::clamp(shade, -256, 256);
    for (int y = 1; y < h - 1; ++y)
        renderSpan(current + y * w, texture, textureCount - 1, dest + y * w, w, y, 1, w - 1, shade);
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
            // dx stays below 320 and dy is held to 199, as in the plain path.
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
        renderSpan(c, texture, lastTexel, d, w, y, x, w - 1, shade);
    }
}
