// The Gouraud filler's row kernel, one table per instruction set: count pixels from row[0] on,
// each the 16.16 channels' integer parts packed as 0x00RRGGBB (green and blue shifted
// arithmetically, as the scalar pixel does), every channel stepping by its slope with wrapping
// adds. Every table writes the scalar table's words; fillGouraudSpan uses the one chosen once
// per process, tests reach each through gouraudRowKernelsFor.
#pragma once
#include "core/cpu_features.h"
#include "raster/fixed_point.h"

#include <cstdint>

struct GouraudRowKernels {
    void (*fillRow)(uint32_t* row, int count, Fixed16 r, Fixed16 g, Fixed16 b, Fixed16 dr, Fixed16 dg, Fixed16 db);
};

// The fastest table this CPU runs, chosen on first use.
const GouraudRowKernels& gouraudRowKernels();

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const GouraudRowKernels* gouraudRowKernelsFor(SimdLevel level);

// The scalar pixels from row[0] on, for the vector tables' leftover columns.
void fillGouraudRowScalar(uint32_t* row, int count, Fixed16 r, Fixed16 g, Fixed16 b, Fixed16 dr, Fixed16 dg,
                          Fixed16 db);

// Per instruction set; defined only where compiled in.
extern const GouraudRowKernels SSE2_GOURAUD_ROW_KERNELS;
extern const GouraudRowKernels NEON_GOURAUD_ROW_KERNELS;
