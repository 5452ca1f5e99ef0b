// The 2× nearest-neighbour enlargement of the frame loop, three quarters of it per pass.
//
// Row by row: on parity 1 the even screen rows are written in full and the odd rows only in
// their odd columns; on parity 0 the odd rows in full and the even rows only in their even
// columns. Screen rows r and r + 1 both read source row r / 2. The SSE2 rows double four source
// pixels per register; half rows store one pixel at a time, leaving the skipped columns as
// they were.
#include "demo/frame_enlargement.h"

#include "core/frame_geometry.h"
#include "demo/frame_loop.h"
#include "core/sse2_intrinsics.h"

#ifdef SABLEWIND_HAS_SSE2
#endif

namespace {

void doubledScalar(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; ++x) {
        to[2 * x] = from[x];
        to[2 * x + 1] = from[x];
    }
}

void evenColumnsScalar(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; ++x)
        to[2 * x] = from[x];
}

void oddColumnsScalar(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; ++x)
        to[2 * x + 1] = from[x];
}

const EnlargementRows SCALAR_ROWS = {doubledScalar, evenColumnsScalar, oddColumnsScalar};

#ifdef SABLEWIND_HAS_SSE2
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

// Half rows keep single-pixel stores: reading the screen's row to blend the kept columns back
// in measured slower than writing every other pixel on its own.
const EnlargementRows SSE2_ROWS = {doubledSse2, evenColumnsScalar, oddColumnsScalar};
#endif

const EnlargementRows& chosenRows()
{
    static const EnlargementRows& chosen =
        enlargementRowsFor(SimdLevel::Sse2) ? *enlargementRowsFor(SimdLevel::Sse2) : SCALAR_ROWS;
    return chosen;
}

}  // namespace

const EnlargementRows* enlargementRowsFor(SimdLevel level)
{
    if (!simdLevelAvailable(level))
        return nullptr;
    if (level == SimdLevel::Scalar)
        return &SCALAR_ROWS;
#ifdef SABLEWIND_HAS_SSE2
    if (level == SimdLevel::Sse2)
        return &SSE2_ROWS;
#endif
    // No AVX2 table: the pass is bound by memory, which SSE2 already keeps busy.
    return nullptr;
}

void enlargeFrameWith(const EnlargementRows& rows, const uint32_t* source, uint32_t* screen, int passParity)
{
    uint32_t* screenRow = screen + LETTERBOX_ROWS * SCREEN_WIDTH;
    const uint32_t* sourceRow = source;
    for (int r = 0; r < 2 * FRAME_HEIGHT; r += 2, screenRow += 2 * SCREEN_WIDTH, sourceRow += FRAME_WIDTH) {
        if (passParity == 1) {
            rows.doubled(sourceRow, screenRow);
            rows.oddColumns(sourceRow, screenRow + SCREEN_WIDTH);
        } else {
            rows.evenColumns(sourceRow, screenRow);
            rows.doubled(sourceRow, screenRow + SCREEN_WIDTH);
        }
    }
}

void enlargeFrame(const uint32_t* source, uint32_t* screen, int passParity)
{
    enlargeFrameWith(chosenRows(), source, screen, passParity);
}
