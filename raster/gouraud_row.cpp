// The Gouraud filler's scalar row and the choice of table, made once per process.
#include "raster/gouraud_row.h"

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

}  // namespace

const GouraudRowKernels* gouraudRowKernelsFor(SimdLevel level)
{
    if (!simdLevelAvailable(level))
        return nullptr;
    switch (level) {
    case SimdLevel::Scalar: return &SCALAR_GOURAUD_ROW_KERNELS;
    case SimdLevel::Sse2:
#ifdef SABLEWIND_HAS_SSE2
        return &SSE2_GOURAUD_ROW_KERNELS;
#else
        return nullptr;
#endif
    case SimdLevel::Avx2: return nullptr;  // spans are short: a few dozen pixels
    case SimdLevel::Neon:
#ifdef SABLEWIND_HAS_NEON
        return &NEON_GOURAUD_ROW_KERNELS;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

const GouraudRowKernels& gouraudRowKernels()
{
    static const GouraudRowKernels& chosen =
        gouraudRowKernelsFor(SimdLevel::Sse2)   ? *gouraudRowKernelsFor(SimdLevel::Sse2)
        : gouraudRowKernelsFor(SimdLevel::Neon) ? *gouraudRowKernelsFor(SimdLevel::Neon)
                                                : SCALAR_GOURAUD_ROW_KERNELS;
    return chosen;
}
