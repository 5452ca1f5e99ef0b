// The scaled sprite's row kernel in SSE2: four columns at once, the lowering a saturating byte
// subtraction of 255 − intensity, the sum a saturating add.
#include "core/sse2_intrinsics.h"
#include "effects/sprite_columns.h"
#include "image/pixel_ops.h"

#ifdef SABLEWIND_HAS_SSE2

namespace {

void addLoweredColumnsSse2(uint32_t* dest, const uint32_t* sourceRow, const int* columns, int count, int intensity)
{
    const __m128i lowering = _mm_set1_epi8(static_cast<char>(intensity <= 0 ? 255 : 255 - intensity));
    const __m128i lowByte = _mm_set1_epi32(0xFF), middleByte = _mm_set1_epi32(0xFF00);
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m128i source =
            _mm_setr_epi32(static_cast<int>(sourceRow[columns[j]]), static_cast<int>(sourceRow[columns[j + 1]]),
                           static_cast<int>(sourceRow[columns[j + 2]]), static_cast<int>(sourceRow[columns[j + 3]]));
        const __m128i lowered = _mm_subs_epu8(source, lowering);
        // Red and blue exchanged, the top byte cleared.
        const __m128i swapped = _mm_or_si128(
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(lowered, lowByte), 16), _mm_and_si128(lowered, middleByte)),
            _mm_and_si128(_mm_srli_epi32(lowered, 16), lowByte));
        __m128i* d = reinterpret_cast<__m128i*>(dest + j);
        _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), swapped));
    }
    for (; j < count; ++j)
        dest[j] = addBytesSaturated(dest[j], loweredSwapped(sourceRow[columns[j]], intensity));
}

}  // namespace

const SpriteColumnKernels SSE2_SPRITE_COLUMN_KERNELS = {addLoweredColumnsSse2};

#endif
