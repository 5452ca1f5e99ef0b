// The compositing tables by instruction set, chosen once per process (core/kernel_registry.h).
#include "image/compositing_kernels.h"

#include "core/kernel_registry.h"

namespace {

// Entries are matched by position, so their order must follow the fields of KernelTables.
const KernelTables<CompositingKernels> TABLES = {&SCALAR_COMPOSITING_KERNELS, SSE2_TABLE(SSE2_COMPOSITING_KERNELS),
                                                 AVX2_TABLE(AVX2_COMPOSITING_KERNELS),
                                                 NEON_TABLE(NEON_COMPOSITING_KERNELS)};

}  // namespace

// Looks the level up directly, bypassing the choice held by compositingKernels.
const CompositingKernels* compositingKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

const CompositingKernels& compositingKernels()
{
    // Initialised by the first call, once even if threads race; later calls reuse the reference.
    static const CompositingKernels& chosen = chosenKernels(TABLES);
    return chosen;
}
