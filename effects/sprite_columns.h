// The scaled sprite's row kernel, one table per instruction set: dest[j] += the sprite row's
// pixel at columns[j], lowered by intensity and with red and blue exchanged, for count columns.
// Every table writes the scalar table's words; drawSpriteScaled uses the one chosen once per
// process where the sprite and the destination do not share pixels, tests reach each through
// spriteColumnKernelsFor.
#pragma once
#include "core/cpu_features.h"

#include <cstdint>

struct SpriteColumnKernels {
    // Each channel c of the source becomes max(c + intensity − 255, 0) (intensity ≤ 255), the
    // top byte 0; the sum saturates per byte. dest must not overlap sourceRow.
    void (*addLoweredColumns)(uint32_t* dest, const uint32_t* sourceRow, const int* columns, int count, int intensity);
};

// The fastest table this CPU runs, chosen on first use.
const SpriteColumnKernels& spriteColumnKernels();

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const SpriteColumnKernels* spriteColumnKernelsFor(SimdLevel level);

// One pixel of the scalar kernel, for the vector tables' leftover columns.
uint32_t loweredSwapped(uint32_t source, int intensity);

// Per instruction set; defined only where compiled in.
extern const SpriteColumnKernels SCALAR_SPRITE_COLUMN_KERNELS;
extern const SpriteColumnKernels SSE2_SPRITE_COLUMN_KERNELS;
extern const SpriteColumnKernels NEON_SPRITE_COLUMN_KERNELS;
