// The Gouraud row in NEON: lane k holds the value k steps on, and every lane steps by four
// slopes; wrapping adds make that the same as stepping column by column.
#include "core/cpu_features.h"
#include "raster/gouraud_row.h"

#ifdef SABLEWIND_HAS_NEON
#include <arm_neon.h>

namespace {

// start, start + step, start + 2·step, start + 3·step in the four lanes, wrapping.
inline int32x4_t fourSteps(Fixed16 start, Fixed16 step)
{
    const int32_t lanes[4] = {start, stepBy(start, step, 1), stepBy(start, step, 2), stepBy(start, step, 3)};
    return vld1q_s32(lanes);
}

void fillRowNeon(uint32_t* row, int count, Fixed16 r, Fixed16 g, Fixed16 b, Fixed16 dr, Fixed16 dg, Fixed16 db)
{
    int x = 0;
    if (count >= 4) {
        int32x4_t r4 = fourSteps(r, dr), g4 = fourSteps(g, dg), b4 = fourSteps(b, db);
        const int32x4_t dr4 = vdupq_n_s32(stepBy(0, dr, 4)), dg4 = vdupq_n_s32(stepBy(0, dg, 4)),
                        db4 = vdupq_n_s32(stepBy(0, db, 4));
        const int32x4_t redMask = vdupq_n_s32(0x00ff0000), greenMask = vdupq_n_s32(0x0000ff00);
        for (; count - x >= 4; x += 4) {
            const int32x4_t colour = vorrq_s32(
                vorrq_s32(vandq_s32(r4, redMask), vandq_s32(vshrq_n_s32(g4, 8), greenMask)), vshrq_n_s32(b4, 16));
            vst1q_u32(row + x, vreinterpretq_u32_s32(colour));
            // Integer vector adds wrap, as wrapAdd does.
            r4 = vaddq_s32(r4, dr4);
            g4 = vaddq_s32(g4, dg4);
            b4 = vaddq_s32(b4, db4);
        }
        r = vgetq_lane_s32(r4, 0);
        g = vgetq_lane_s32(g4, 0);
        b = vgetq_lane_s32(b4, 0);
    }
    fillGouraudRowScalar(row + x, count - x, r, g, b, dr, dg, db);
}

}  // namespace

const GouraudRowKernels NEON_GOURAUD_ROW_KERNELS = {fillRowNeon};

#endif
