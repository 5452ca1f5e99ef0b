// Chooses the compositing table once per process: the widest instruction set that is compiled
// in and that the CPU runs.
#include "image/compositing_kernels.h"

const CompositingKernels* compositingKernelsFor(SimdLevel level)
{
    if (!simdLevelAvailable(level))
        return nullptr;
    switch (level) {
    case SimdLevel::Scalar: return &SCALAR_COMPOSITING_KERNELS;
    case SimdLevel::Sse2:
#ifdef SABLEWIND_HAS_SSE2
        return &SSE2_COMPOSITING_KERNELS;
#else
        return nullptr;
#endif
    case SimdLevel::Avx2:
#ifdef SABLEWIND_HAS_AVX2
        return &AVX2_COMPOSITING_KERNELS;
#else
        return nullptr;
#endif
    case SimdLevel::Neon:
#ifdef SABLEWIND_HAS_NEON
        return &NEON_COMPOSITING_KERNELS;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

const CompositingKernels& compositingKernels()
{
    static const CompositingKernels& chosen = *compositingKernelsFor(bestSimdLevel());
    return chosen;
}
