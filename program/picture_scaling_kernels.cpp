// Chooses the picture-scaling table once per process: the widest instruction set that is
// compiled in and that the CPU runs.
#include "program/picture_scaling_kernels.h"

const PictureScalingKernels* pictureScalingKernelsFor(SimdLevel level)
{
    if (!simdLevelAvailable(level))
        return nullptr;
    switch (level) {
    case SimdLevel::Scalar: return &SCALAR_PICTURE_SCALING;
    case SimdLevel::Sse2:
#ifdef SABLEWIND_HAS_SSE2
        return &SSE2_PICTURE_SCALING;
#else
        return nullptr;
#endif
    case SimdLevel::Avx2: return nullptr;
    case SimdLevel::Neon: return nullptr;  // no NEON table yet: AArch64 scales with the scalar one
    }
    return nullptr;
}

const PictureScalingKernels& pictureScalingKernels()
{
    static const PictureScalingKernels& chosen =
        pictureScalingKernelsFor(SimdLevel::Sse2) ? *pictureScalingKernelsFor(SimdLevel::Sse2) : SCALAR_PICTURE_SCALING;
    return chosen;
}
