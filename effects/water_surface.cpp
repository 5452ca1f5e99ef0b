// The water ripple's scalar passes and the choice of table, made once per process.
#include "effects/water_surface.h"

#include "core/kernel_registry.h"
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

namespace {

// No AVX2 table: the texture reads, one per pixel, bound the passes, so AVX2 machines run SSE2's.
const KernelTables<WaterSurfaceKernels> TABLES = {&SCALAR_WATER_SURFACE_KERNELS, SSE2_TABLE(SSE2_WATER_SURFACE_KERNELS),
                                                  nullptr, NEON_TABLE(NEON_WATER_SURFACE_KERNELS)};

}  // namespace

const WaterSurfaceKernels* waterSurfaceKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

const WaterSurfaceKernels& waterSurfaceKernels()
{
    static const WaterSurfaceKernels& chosen = chosenKernels(TABLES);
    return chosen;
}
