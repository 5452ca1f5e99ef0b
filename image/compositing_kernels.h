// The span kernels behind the whole-image blends of ImageSet, one table per instruction set.
//
// Each kernel runs over count pixels in one straight pass; weights and levels are already
// clamped to 0..255 by the caller. Every table gives exactly the bytes of the scalar one (the
// arithmetic is exact integer arithmetic: products of bytes and weights, shift by 8, truncation,
// saturating bytes), so which one runs is a matter of speed only. The table is chosen once per
// process (compositingKernels); tests reach every table through compositingKernelsFor.
#pragma once
#include "core/cpu_features.h"

#include <cstdint>

struct CompositingKernels {
    // out = (a·(255 − weight) + b·weight) >> 8 per colour channel, top byte 0; out may be a or b.
    void (*crossfade)(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight);
    // out = (out·k + src·(255 − k)) >> 8, source weight 255 − k = max(α + level − 255, 0) with
    // α the source's top byte; level 255 is the plain alpha blend. Top byte 0.
    void (*alphaBlend)(uint32_t* out, const uint32_t* src, int count, uint32_t level);
    // out += src·level >> 8, each byte saturating at 255 (the top byte stays).
    void (*addScaled)(uint32_t* out, const uint32_t* src, int count, uint32_t level);
    // out −= src·level >> 8, each byte saturating at 0 (the top byte stays).
    void (*subtractScaled)(uint32_t* out, const uint32_t* src, int count, uint32_t level);
};

// The fastest table this CPU runs, chosen on first use.
const CompositingKernels& compositingKernels();

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const CompositingKernels* compositingKernelsFor(SimdLevel level);

// Per instruction set; defined only where compiled in.
extern const CompositingKernels SCALAR_COMPOSITING_KERNELS;
extern const CompositingKernels SSE2_COMPOSITING_KERNELS;
extern const CompositingKernels AVX2_COMPOSITING_KERNELS;
extern const CompositingKernels NEON_COMPOSITING_KERNELS;
