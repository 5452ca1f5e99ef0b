// The frame loop's 2× enlargement (enlargeFrame) and its row kernels, one table per
// instruction set. Each takes one 320-pixel source row to one 640-pixel screen row: every
// screen pixel, or only the even or only the odd columns (the others keep what they hold).
// Every table gives the scalar table's bytes; enlargeFrame uses the one chosen once per
// process, tests reach each through enlargementRowsFor.
#pragma once
#include "core/cpu_features.h"

#include <cstdint>

// Three quarters of a 2× nearest-neighbour enlargement of a 320 × 200 frame into rows 40–439
// of a 640 × 480 screen; the quarter left out alternates with passParity.
void enlargeFrame(const uint32_t* source, uint32_t* screen, int passParity);

struct EnlargementRows {
    void (*doubled)(const uint32_t* from, uint32_t* to);      // to[2i] = to[2i + 1] = from[i]
    void (*evenColumns)(const uint32_t* from, uint32_t* to);  // to[2i] = from[i]
    void (*oddColumns)(const uint32_t* from, uint32_t* to);   // to[2i + 1] = from[i]
};

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const EnlargementRows* enlargementRowsFor(SimdLevel level);

// The scalar rows, which the vector tables reuse for the half rows.
void doubledRowScalar(const uint32_t* from, uint32_t* to);
void evenColumnsScalar(const uint32_t* from, uint32_t* to);
void oddColumnsScalar(const uint32_t* from, uint32_t* to);

// Per instruction set; defined only where compiled in.
extern const EnlargementRows SSE2_ENLARGEMENT_ROWS;
extern const EnlargementRows NEON_ENLARGEMENT_ROWS;

// One enlargement pass (see enlargeFrame) with a given table.
void enlargeFrameWith(const EnlargementRows& rows, const uint32_t* source, uint32_t* screen, int passParity);
