// The picture-scaling tables by instruction set, chosen once per process (core/kernel_registry.h).
#include "scaling/picture_scaling_kernels.h"

#include "core/kernel_registry.h"

namespace {

// No AVX2 table (see the header); no NEON table yet: AArch64 scales with the scalar one.
const KernelTables<PictureScalingKernels> TABLES = {&SCALAR_PICTURE_SCALING, SSE2_TABLE(SSE2_PICTURE_SCALING), nullptr,
                                                    nullptr};

}  // namespace

const PictureScalingKernels* pictureScalingKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

const PictureScalingKernels& pictureScalingKernels()
{
    static const PictureScalingKernels& chosen = chosenKernels(TABLES);
    return chosen;
}
