// The enlargement's doubled row in SSE2: four source pixels per register, each unpacked twice.
#include "core/frame_geometry.h"
#include "core/sse2_intrinsics.h"
#include "scaling/frame_enlargement.h"

#ifdef SABLEWIND_HAS_SSE2

namespace {

static_assert(FRAME_WIDTH % 4 == 0, "the SSE2 rows take four source pixels at a time");

inline __m128i load(const uint32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(uint32_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

void doubledSse2(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; x += 4, to += 8) {
        const __m128i s = load(from + x);
        store(to, _mm_unpacklo_epi32(s, s));
        store(to + 4, _mm_unpackhi_epi32(s, s));
    }
}

}  // namespace

// Half rows keep single-pixel stores: reading the screen's row to blend the kept columns back
// in measured slower than writing every other pixel on its own.
const EnlargementRows SSE2_ENLARGEMENT_ROWS = {doubledSse2, evenColumnsScalar, oddColumnsScalar};

#endif
