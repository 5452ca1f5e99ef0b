// The water ripple's scalar passes and the choice of table, made once per process.
#include "effects/water_surface.h"

#include "effects/water_surface_spans.h"

#include <algorithm>

namespace {

void stepWavesScalar(const uint32_t* current, uint32_t* older, int w, int h)
{
    for (int y = 1; y < h - 1; ++y)
        water::stepWavesSpan(current + y * w, older + y * w, w, 1, w - 1);
}

void renderSurfaceScalar(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w,
                         int h, int shade)
{
    shade = std::clamp(shade, -256, 256);
    for (int y = 1; y < h - 1; ++y)
        water::renderSpan(current + y * w, texture, textureCount - 1, dest + y * w, w, y, 1, w - 1, shade);
}

}  // namespace

const WaterSurfaceKernels SCALAR_WATER_SURFACE_KERNELS = {stepWavesScalar, renderSurfaceScalar};

const WaterSurfaceKernels* waterSurfaceKernelsFor(SimdLevel level)
{
    if (!simdLevelAvailable(level))
        return nullptr;
    switch (level) {
    case SimdLevel::Scalar: return &SCALAR_WATER_SURFACE_KERNELS;
    case SimdLevel::Sse2:
    case SimdLevel::Avx2:
        // AVX2 runs the SSE2 passes: the texture reads, one per pixel, bound them.
#ifdef SABLEWIND_HAS_SSE2
        return level == SimdLevel::Sse2 ? &SSE2_WATER_SURFACE_KERNELS : nullptr;
#else
        return nullptr;
#endif
    case SimdLevel::Neon:
#ifdef SABLEWIND_HAS_NEON
        return &NEON_WATER_SURFACE_KERNELS;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

const WaterSurfaceKernels& waterSurfaceKernels()
{
    static const WaterSurfaceKernels& chosen =
        waterSurfaceKernelsFor(SimdLevel::Sse2)   ? *waterSurfaceKernelsFor(SimdLevel::Sse2)
        : waterSurfaceKernelsFor(SimdLevel::Neon) ? *waterSurfaceKernelsFor(SimdLevel::Neon)
                                                  : SCALAR_WATER_SURFACE_KERNELS;
    return chosen;
}
