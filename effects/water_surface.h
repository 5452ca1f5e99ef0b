// The two passes of the water ripple over whole images of width w and height h (the outermost
// rows and columns untouched): the wave step and the rendered surface. One table per
// instruction set, every one writing the scalar table's words; the ripple uses the one chosen
// once per process, tests reach each through waterSurfaceKernelsFor.
#pragma once
#include "core/cpu_features.h"

#include <cstdint>

struct WaterSurfaceKernels {
    // older ← next state from current and older (heights in the low bytes); current and older
    // must not overlap.
    void (*stepWaves)(const uint32_t* current, uint32_t* older, int w, int h);
    // dest ← the texture displaced by the slopes of current and lit by shade (any int); dest
    // overlaps neither input. The texture holds textureCount ≥ 1 pixels; w ≤ 32767.
    void (*renderSurface)(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w,
                          int h, int shade);
};

// The fastest table this CPU runs, chosen on first use.
const WaterSurfaceKernels& waterSurfaceKernels();

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const WaterSurfaceKernels* waterSurfaceKernelsFor(SimdLevel level);

// Per instruction set; defined only where compiled in.
extern const WaterSurfaceKernels SCALAR_WATER_SURFACE_KERNELS;
extern const WaterSurfaceKernels SSE2_WATER_SURFACE_KERNELS;
extern const WaterSurfaceKernels NEON_WATER_SURFACE_KERNELS;
