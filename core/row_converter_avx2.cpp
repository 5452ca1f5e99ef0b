// The row converters in AVX2, chosen at run time only on CPUs that have it; every function
// carries its own target attribute, so no AVX2 instruction can reach code run elsewhere.
//
// Eight pixels per register. The 16-bit formats use the formulas of the scalar converters on
// 32-bit lanes and pack two registers with unsigned saturation (every word fits 16 bits); AVX2
// packs within each 128-bit half, so a cross-half permute restores the pixel order. The 32-bit
// swap and the 3-byte formats are byte shuffles within each half, the 3-byte ones followed by a
// permute that closes the gap between the halves. Pixels left after the last whole group take
// the scalar converter.
#include "core/row_converter_kernels.h"

#ifdef SABLEWIND_HAS_AVX2
#include <immintrin.h>

#define AVX2_INLINE SABLEWIND_AVX2_FUNCTION inline __attribute__((always_inline))

namespace {

AVX2_INLINE __m256i load(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
AVX2_INLINE void store(uint8_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Byte shuffle within each 128-bit half; indexes at or above 0x80 give 0.
AVX2_INLINE __m256i halves(int8_t b0, int8_t b1, int8_t b2, int8_t b3, int8_t b4, int8_t b5, int8_t b6, int8_t b7,
                           int8_t b8, int8_t b9, int8_t b10, int8_t b11, int8_t b12, int8_t b13, int8_t b14, int8_t b15)
{
    return _mm256_setr_epi8(b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15, b0, b1, b2, b3, b4,
                            b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15);
}

constexpr int8_t Z = int8_t(0x80);

SABLEWIND_AVX2_FUNCTION void copyRow32Avx2(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16, to += 64) {
        const __m256i a = load(source + i), b = load(source + i + 8);
        store(to, a);
        store(to + 32, b);
    }
    SCALAR_ROW_CONVERTERS.copyRow32(source + i, to, count - i);
}

SABLEWIND_AVX2_FUNCTION void swapRow32Avx2(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    // R G B 0 from B G R X.
    const __m256i order = halves(2, 1, 0, Z, 6, 5, 4, Z, 10, 9, 8, Z, 14, 13, 12, Z);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 32)
        store(to, _mm256_shuffle_epi8(load(source + i), order));
    SCALAR_ROW_CONVERTERS.swapRow32(source + i, to, count - i);
}

// Eight pixels to 24 bytes: each half packs its four pixels into its first 12 bytes, then the
// 32-bit words 0–2 and 4–6 are moved together.
template <bool SWAP> SABLEWIND_AVX2_FUNCTION void packRow24Avx2(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    const __m256i order = SWAP ? halves(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, Z, Z, Z, Z)
                               : halves(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, Z, Z, Z, Z);
    const __m256i together = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 24) {
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(load(source + i), order), together);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 16), _mm256_extracti128_si256(packed, 1));
    }
    const RowConverter rest = SWAP ? SCALAR_ROW_CONVERTERS.packRow24Swapped : SCALAR_ROW_CONVERTERS.packRow24;
    rest(source + i, to, count - i);
}

AVX2_INLINE __m256i field(__m256i p, int left, int right, uint32_t mask)
{
    const __m256i moved = left > 0 ? _mm256_slli_epi32(p, left) : _mm256_srli_epi32(p, right);
    return _mm256_and_si256(moved, _mm256_set1_epi32(int32_t(mask)));
}

AVX2_INLINE __m256i word565(__m256i p)
{
    return _mm256_or_si256(_mm256_or_si256(field(p, 0, 8, 0xF800), field(p, 0, 5, 0x07E0)), field(p, 0, 3, 0x001F));
}
AVX2_INLINE __m256i word565Swapped(__m256i p)
{
    return _mm256_or_si256(_mm256_or_si256(field(p, 8, 0, 0xF800), field(p, 0, 5, 0x07E0)), field(p, 0, 19, 0x001F));
}
AVX2_INLINE __m256i word555(__m256i p)
{
    return _mm256_or_si256(_mm256_or_si256(field(p, 0, 9, 0x7C00), field(p, 0, 6, 0x03E0)), field(p, 0, 3, 0x001F));
}
AVX2_INLINE __m256i word555Swapped(__m256i p)
{
    return _mm256_or_si256(_mm256_or_si256(field(p, 7, 0, 0x7C00), field(p, 0, 6, 0x03E0)), field(p, 0, 19, 0x001F));
}

template <__m256i (*WORDS)(__m256i)>
SABLEWIND_AVX2_FUNCTION void packRow16Avx2(const uint32_t* source, void* destination, int count, RowConverter rest)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16, to += 32) {
        const __m256i words = _mm256_packus_epi32(WORDS(load(source + i)), WORDS(load(source + i + 8)));
        store(to, _mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    rest(source + i, to, count - i);
}

SABLEWIND_AVX2_FUNCTION void packRow565Avx2(const uint32_t* source, void* destination, int count)
{
    packRow16Avx2<word565>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow565);
}
SABLEWIND_AVX2_FUNCTION void packRow565SwappedAvx2(const uint32_t* source, void* destination, int count)
{
    packRow16Avx2<word565Swapped>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow565Swapped);
}
SABLEWIND_AVX2_FUNCTION void packRow555Avx2(const uint32_t* source, void* destination, int count)
{
    packRow16Avx2<word555>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow555);
}
SABLEWIND_AVX2_FUNCTION void packRow555SwappedAvx2(const uint32_t* source, void* destination, int count)
{
    packRow16Avx2<word555Swapped>(source, destination, count, SCALAR_ROW_CONVERTERS.packRow555Swapped);
}

}  // namespace

const RowConverterKernels AVX2_ROW_CONVERTERS = {
    copyRow32Avx2,  swapRow32Avx2,         packRow24Avx2<false>, packRow24Avx2<true>,
    packRow565Avx2, packRow565SwappedAvx2, packRow555Avx2,       packRow555SwappedAvx2,
};

#endif
