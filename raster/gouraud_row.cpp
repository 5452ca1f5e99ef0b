// The Gouraud filler's scalar row and the choice of table, made once per process.
#include "raster/gouraud_row.h"

#include "core/kernel_registry.h"

void fillGouraudRowScalar(uint32_t* row, int count, Fixed16 r, Fixed16 g, Fixed16 b, Fixed16 dr, Fixed16 dg, Fixed16 db)
{
    for (uint32_t* const end = row + count; row < end; ++row) {
        *row = static_cast<uint32_t>(r & 0x00ff0000) | static_cast<uint32_t>((g >> 8) & 0x0000ff00) |
               static_cast<uint32_t>(b >> 16);
        r = wrapAdd(r, dr);
        g = wrapAdd(g, dg);
        b = wrapAdd(b, db);
    }
}

namespace {

const GouraudRowKernels SCALAR_GOURAUD_ROW_KERNELS = {fillGouraudRowScalar};

// No AVX2 table: spans are short, a few dozen pixels.
const KernelTables<GouraudRowKernels> TABLES = {&SCALAR_GOURAUD_ROW_KERNELS, SSE2_TABLE(SSE2_GOURAUD_ROW_KERNELS),
                                                nullptr, NEON_TABLE(NEON_GOURAUD_ROW_KERNELS)};

}  // namespace

const GouraudRowKernels* gouraudRowKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

const GouraudRowKernels& gouraudRowKernels()
{
    static const GouraudRowKernels& chosen = chosenKernels(TABLES);
    return chosen;
}
