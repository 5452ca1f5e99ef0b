// The enlargement's rows in NEON: four source pixels per register. The doubled row stores each
// pixel twice with one interleaving store; the half rows load the screen's pair, replace one
// lane of each pair and store both back, which leaves the kept column's value as it was.
#include "core/cpu_features.h"
#include "core/frame_geometry.h"
#include "scaling/frame_enlargement.h"

#ifdef SABLEWIND_HAS_NEON
#include <arm_neon.h>

namespace {

static_assert(FRAME_WIDTH % 4 == 0, "the NEON rows take four source pixels at a time");

void doubledNeon(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; x += 4, to += 8) {
        const uint32x4_t s = vld1q_u32(from + x);
        vst2q_u32(to, (uint32x4x2_t{{s, s}}));
    }
}

void evenColumnsNeon(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; x += 4, to += 8) {
        uint32x4x2_t pairs = vld2q_u32(to);
        pairs.val[0] = vld1q_u32(from + x);
        vst2q_u32(to, pairs);
    }
}

void oddColumnsNeon(const uint32_t* from, uint32_t* to)
{
    for (int x = 0; x < FRAME_WIDTH; x += 4, to += 8) {
        uint32x4x2_t pairs = vld2q_u32(to);
        pairs.val[1] = vld1q_u32(from + x);
        vst2q_u32(to, pairs);
    }
}

}  // namespace

const EnlargementRows NEON_ENLARGEMENT_ROWS = {doubledNeon, evenColumnsNeon, oddColumnsNeon};

#endif
