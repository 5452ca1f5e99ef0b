// The scaled sprite's row kernel in NEON: four columns at once, the lowering a saturating byte
// subtraction of 255 − intensity, red and blue exchanged (and the top byte cleared) by one table
// lookup, the sum a saturating add.
#include "core/cpu_features.h"
#include "effects/sprite_columns.h"
#include "image/pixel_ops.h"

#ifdef SABLEWIND_HAS_NEON
#include <arm_neon.h>

namespace {

void addLoweredColumnsNeon(uint32_t* dest, const uint32_t* sourceRow, const int* columns, int count, int intensity)
{
    const uint8x16_t lowering = vdupq_n_u8(static_cast<uint8_t>(intensity <= 0 ? 255 : 255 - intensity));
    // Bytes B G R A of each pixel become R G B 0; an index past 15 reads as 0.
    const uint8_t order[16] = {2, 1, 0, 255, 6, 5, 4, 255, 10, 9, 8, 255, 14, 13, 12, 255};
    const uint8x16_t swap = vld1q_u8(order);
    uint32_t source[4];
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        source[0] = sourceRow[columns[j]];
        source[1] = sourceRow[columns[j + 1]];
        source[2] = sourceRow[columns[j + 2]];
        source[3] = sourceRow[columns[j + 3]];
        const uint8x16_t lowered = vqsubq_u8(vreinterpretq_u8_u32(vld1q_u32(source)), lowering);
        const uint8x16_t swapped = vqtbl1q_u8(lowered, swap);
        const uint8x16_t sum = vqaddq_u8(vreinterpretq_u8_u32(vld1q_u32(dest + j)), swapped);
        vst1q_u32(dest + j, vreinterpretq_u32_u8(sum));
    }
    for (; j < count; ++j)
        dest[j] = addBytesSaturated(dest[j], loweredSwapped(sourceRow[columns[j]], intensity));
}

}  // namespace

const SpriteColumnKernels NEON_SPRITE_COLUMN_KERNELS = {addLoweredColumnsNeon};

#endif
