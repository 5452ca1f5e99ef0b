// The row kernels that scale the 320 × 200 picture into export frames (program/frame_packer.h),
// one table per instruction set. Both only replicate values: every table gives the scalar
// table's bytes exactly, and which one runs is a matter of speed. The table is chosen once per
// process (pictureScalingKernels); tests reach each through pictureScalingKernelsFor.
#pragma once
#include "core/cpu_features.h"

#include <cstdint>

struct PictureScalingKernels {
    // to receives values[i] widths[i] times, in order: exactly the sum of the widths in bytes,
    // nothing written past them. Widths may be 0.
    void (*expandBytes)(const uint8_t* values, const uint16_t* widths, int count, uint8_t* to);
    // to[i·scale + j] = from[i] for every j below scale: count·scale words, nothing past them.
    void (*widenWords)(const uint32_t* from, int count, int scale, uint32_t* to);
};

// The fastest table this CPU runs, chosen on first use.
const PictureScalingKernels& pictureScalingKernels();

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const PictureScalingKernels* pictureScalingKernelsFor(SimdLevel level);

// Per instruction set; defined only where compiled in. There is no AVX2 table: a run of bytes
// takes one 16-byte store already, and the rows are bound by memory (bench/picture_scaling.cpp).
extern const PictureScalingKernels SCALAR_PICTURE_SCALING;
extern const PictureScalingKernels SSE2_PICTURE_SCALING;
