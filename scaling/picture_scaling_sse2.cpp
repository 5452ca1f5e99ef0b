// The picture-scaling kernels in SSE2: each value is spread over a register and stored 16
// bytes at a time. A store may run past its own run into the next ones, which their own
// stores then overwrite; within the last 16 bytes of the row the values go one at a time, so
// nothing past the row is touched.
#include "scaling/picture_scaling_kernels.h"

#ifdef SABLEWIND_HAS_SSE2
#include "core/sse2_intrinsics.h"

#include <cstddef>

namespace {

inline void store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

void expandBytesSse2(const uint8_t* values, const uint16_t* widths, int count, uint8_t* to)
{
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += widths[i];
    uint8_t* const end = to + total;
    for (int i = 0; i < count; ++i) {
        const __m128i spread = _mm_set1_epi8(static_cast<char>(values[i]));
        uint8_t* const runEnd = to + widths[i];
        for (; to < runEnd && end - to >= 16; to += 16)
            store(to, spread);
        for (; to < runEnd; ++to)
            *to = values[i];
        to = runEnd;
    }
}

void widenWordsSse2(const uint32_t* from, int count, int scale, uint32_t* to)
{
    if (scale == 2) {
        // Two copies of four pixels: the interleave of a register with itself.
        int i = 0;
        for (; i + 4 <= count; i += 4, to += 8) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            store(to, _mm_unpacklo_epi32(s, s));
            store(to + 4, _mm_unpackhi_epi32(s, s));
        }
        SCALAR_PICTURE_SCALING.widenWords(from + i, count - i, scale, to);
        return;
    }
    uint32_t* const end = to + static_cast<size_t>(count) * static_cast<size_t>(scale);
    for (int i = 0; i < count; ++i) {
        const __m128i spread = _mm_set1_epi32(static_cast<int>(from[i]));
        uint32_t* const runEnd = to + scale;
        for (; to < runEnd && end - to >= 4; to += 4)
            store(to, spread);
        for (; to < runEnd; ++to)
            *to = from[i];
        to = runEnd;
    }
}

}  // namespace

const PictureScalingKernels SSE2_PICTURE_SCALING = {expandBytesSse2, widenWordsSse2};
#endif
