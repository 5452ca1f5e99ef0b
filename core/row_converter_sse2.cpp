// The row converters in SSE2: four pixels per 128-bit register, shifts and masks on 32-bit
// lanes, then packing to 16-bit words or to 3-byte pixels. Only x86 and WebAssembly compile
// this file's body, both little-endian, so vector stores give the display's byte order. Pixels
// left over after the last whole group take the scalar converter.
#include "core/row_converter_kernels.h"
#include "core/sse2_intrinsics.h"

#ifdef SABLEWIND_HAS_SSE2

namespace {

inline __m128i load(const uint32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

inline __m128i shiftMask(__m128i p, int left, int right, uint32_t mask)
{
    const __m128i moved = left > 0 ? _mm_slli_epi32(p, left) : _mm_srli_epi32(p, right);
    return _mm_and_si128(moved, _mm_set1_epi32(int32_t(mask)));
}

// A row of a few hundred pixels is short enough that the C library's copy pays for its start-up
// (on some CPUs a string move); plain 64-byte strides of loads and stores measured faster.
void copyRow32Sse2(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16, to += 64) {
        const __m128i a = load(source + i), b = load(source + i + 4), c = load(source + i + 8),
                      d = load(source + i + 12);
        store(to, a);
        store(to + 16, b);
        store(to + 32, c);
        store(to + 48, d);
    }
    SCALAR_ROW_CONVERTERS.copyRow32(source + i, to, count - i);
}

// 0xXXRRGGBB → 0x00BBGGRR: red and blue trade places by swapping the two 16-bit halves of
// each pixel, green stays where it is.
inline __m128i swapRedBlue(__m128i p)
{
    const __m128i redBlue = _mm_and_si128(p, _mm_set1_epi32(0x00FF00FF));
    const __m128i swapped =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(redBlue, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(swapped, _mm_and_si128(p, _mm_set1_epi32(0xFF00)));
}

void swapRow32Sse2(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 4 <= count; i += 4, to += 16)
        store(to, swapRedBlue(load(source + i)));
    SCALAR_ROW_CONVERTERS.swapRow32(source + i, to, count - i);
}

// Four pixels into their low three bytes each, back to back in bytes 0–11 (bytes
// 12–15 zero): pairs join inside each 64-bit half, then the upper half slides down beside the
// lower one.
inline __m128i packThreeBytes(__m128i p)
{
    // The masks also drop both top bytes.
    const __m128i pairs = _mm_or_si128(
        _mm_and_si128(p, _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF)),
        _mm_and_si128(_mm_srli_epi64(p, 8), _mm_set_epi32(0xFFFF, int32_t(0xFF000000u), 0xFFFF, int32_t(0xFF000000u))));
    return _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
}

// Sixteen pixels, four groups of twelve bytes, stitched into three 16-byte stores.
template <bool SWAP> void packRow24Sse2(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16, to += 48) {
        __m128i g[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i p = load(source + i + 4 * k);
            g[k] = packThreeBytes(SWAP ? swapRedBlue(p) : p);
        }
        store(to, _mm_or_si128(g[0], _mm_slli_si128(g[1], 12)));
        store(to + 16, _mm_or_si128(_mm_srli_si128(g[1], 4), _mm_slli_si128(g[2], 8)));
        store(to + 32, _mm_or_si128(_mm_srli_si128(g[2], 8), _mm_slli_si128(g[3], 4)));
    }
    const RowConverter rest = SWAP ? SCALAR_ROW_CONVERTERS.packRow24Swapped : SCALAR_ROW_CONVERTERS.packRow24;
    rest(source + i, to, count - i);
}

// The 16-bit formats. Each takes four pixels to four 32-bit lanes whose values fit a signed
// 16-bit word (5-6-5 words are sign-extended), so the signed saturating pack of two registers
// keeps every bit.
// Red and blue, each cut to its top five bits, meet in one multiply-add of their 16-bit
// halves: blue·1 + red·2^11 (or blue·2^11 + red·1 for the swapped layout) is the 5-6-5 word's
// red and blue shifted left by 3; green joins shifted the same, and one left and one
// arithmetic right shift take the word down to a sign-extended 16 bits.
template <int32_t WEIGHTS> inline __m128i word565Of(__m128i p)
{
    const __m128i redBlue = _mm_and_si128(p, _mm_set1_epi32(0x00F800F8));
    const __m128i shifted = _mm_or_si128(_mm_madd_epi16(redBlue, _mm_set1_epi32(WEIGHTS)), shiftMask(p, 0, 2, 0x3F00));
    return _mm_srai_epi32(_mm_slli_epi32(shifted, 13), 16);
}

// Pairs of 16-bit weights: the high half weighs red, the low half blue.
constexpr int32_t RED_HIGH_565 = 0x08000001;
constexpr int32_t BLUE_HIGH_565 = 0x00010800;

// 5-5-5 the same way, with red or blue weighed 2^10; these words are below 2^15 already.
template <int32_t WEIGHTS> inline __m128i word555Of(__m128i p)
{
    const __m128i redBlue = _mm_and_si128(p, _mm_set1_epi32(0x00F800F8));
    const __m128i shifted = _mm_or_si128(_mm_madd_epi16(redBlue, _mm_set1_epi32(WEIGHTS)), shiftMask(p, 0, 3, 0x1F00));
    return _mm_srli_epi32(shifted, 3);
}

constexpr int32_t RED_HIGH_555 = 0x04000001;
constexpr int32_t BLUE_HIGH_555 = 0x00010400;

template <__m128i (*WORDS)(__m128i)>
void packRow16Sse2(const uint32_t* source, void* destination, int count, RowConverter rest)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 16)
        store(to, _mm_packs_epi32(WORDS(load(source + i)), WORDS(load(source + i + 4))));
    rest(source + i, to, count - i);
}

void packRow565Sse2(const uint32_t* source, void* destination, int count)
{
    packRow16Sse2<word565Of<RED_HIGH_565>>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow565);
}
void packRow565SwappedSse2(const uint32_t* source, void* destination, int count)
{
    packRow16Sse2<word565Of<BLUE_HIGH_565>>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow565Swapped);
}
void packRow555Sse2(const uint32_t* source, void* destination, int count)
{
    packRow16Sse2<word555Of<RED_HIGH_555>>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow555);
}
void packRow555SwappedSse2(const uint32_t* source, void* destination, int count)
{
    packRow16Sse2<word555Of<BLUE_HIGH_555>>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow555Swapped);
}

}  // namespace

const RowConverterKernels SSE2_ROW_CONVERTERS = {
    copyRow32Sse2,  swapRow32Sse2,         packRow24Sse2<false>, packRow24Sse2<true>,
    packRow565Sse2, packRow565SwappedSse2, packRow555Sse2,       packRow555SwappedSse2,
};

#endif
