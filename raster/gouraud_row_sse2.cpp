// The Gouraud row in SSE2: lane k holds the value k steps on, and every lane steps by four
// slopes; wrapping adds make that the same as stepping column by column.
#include "core/sse2_intrinsics.h"
#include "raster/gouraud_row.h"

#ifdef SABLEWIND_HAS_SSE2

namespace {

// start, start + step, start + 2·step, start + 3·step in the four lanes, wrapping.
inline __m128i fourSteps(Fixed16 start, Fixed16 step)
{
    return _mm_setr_epi32(start, stepBy(start, step, 1), stepBy(start, step, 2), stepBy(start, step, 3));
}

// 4·step, wrapping, in every lane.
inline __m128i fourfold(Fixed16 step)
{
    return _mm_set1_epi32(stepBy(0, step, 4));
}

void fillRowSse2(uint32_t* row, int count, Fixed16 r, Fixed16 g, Fixed16 b, Fixed16 dr, Fixed16 dg, Fixed16 db)
{
    int x = 0;
    if (count >= 4) {
        __m128i r4 = fourSteps(r, dr), g4 = fourSteps(g, dg), b4 = fourSteps(b, db);
        const __m128i dr4 = fourfold(dr), dg4 = fourfold(dg), db4 = fourfold(db);
        const __m128i redMask = _mm_set1_epi32(0x00ff0000), greenMask = _mm_set1_epi32(0x0000ff00);
        for (; count - x >= 4; x += 4) {
            const __m128i colour =
                _mm_or_si128(_mm_or_si128(_mm_and_si128(r4, redMask), _mm_and_si128(_mm_srai_epi32(g4, 8), greenMask)),
                             _mm_srai_epi32(b4, 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), colour);
            r4 = _mm_add_epi32(r4, dr4);
            g4 = _mm_add_epi32(g4, dg4);
            b4 = _mm_add_epi32(b4, db4);
        }
        r = _mm_cvtsi128_si32(r4);
        g = _mm_cvtsi128_si32(g4);
        b = _mm_cvtsi128_si32(b4);
    }
    fillGouraudRowScalar(row + x, count - x, r, g, b, dr, dg, db);
}

}  // namespace

const GouraudRowKernels SSE2_GOURAUD_ROW_KERNELS = {fillRowSse2};

#endif
