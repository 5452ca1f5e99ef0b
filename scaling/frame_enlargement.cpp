// The 2× nearest-neighbour enlargement of the frame loop, three quarters of it per pass.
//
// Row by row: on parity 1 the even screen rows are written in full and the odd rows only in
// their odd columns; on parity 0 the odd rows in full and the even rows only in their even
// columns. Screen rows r and r + 1 both read source row r / 2. The vector tables
// (frame_enlargement_sse2.cpp, frame_enlargement_neon.cpp) double whole rows; half rows store
// one pixel at a time, leaving the skipped columns as they were.
#include "scaling/frame_enlargement.h"

#include "core/frame_geometry.h"
#include "core/kernel_registry.h"

void doubledRowScalar(const uint32_t* from, uint32_t* to)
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

namespace {

const EnlargementRows SCALAR_ROWS = {doubledRowScalar, evenColumnsScalar, oddColumnsScalar};

// No AVX2 table: the pass is bound by memory, which SSE2 already keeps busy.
const KernelTables<EnlargementRows> TABLES = {&SCALAR_ROWS, SSE2_TABLE(SSE2_ENLARGEMENT_ROWS), nullptr,
                                              NEON_TABLE(NEON_ENLARGEMENT_ROWS)};

const EnlargementRows& chosenRows()
{
    static const EnlargementRows& chosen = chosenKernels(TABLES);
    return chosen;
}

}  // namespace

const EnlargementRows* enlargementRowsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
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
