/*
 * Joins what was compiled in with, for AVX2 alone, a check of the running CPU. chooseSimdLevel
 * walks the levels from last to first through that test, and bestSimdLevel keeps the answer for a
 * family that has them all.
 */
#include "core/cpu_features.h"

namespace {

bool cpuHasAvx2()
{
#ifdef SABLEWIND_HAS_AVX2
    // Also checks that the operating system saves the 256-bit registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

bool simdLevelAvailable(SimdLevel level)
{
    switch (level) {
    case SimdLevel::Scalar: return true;
    case SimdLevel::Sse2:
#ifdef SABLEWIND_HAS_SSE2
        return true;
#else
        return false;
#endif
    case SimdLevel::Avx2: {
        // Static, so the CPU is asked once, on the first Avx2 query.
        static const bool avx2 = cpuHasAvx2();
        return avx2;
    }
    case SimdLevel::Neon:
#ifdef SABLEWIND_HAS_NEON
        return true;
#else
        return false;
#endif
    }
    return false;
}

// A family with only Scalar and Sse2 tables gets Sse2 on an AVX2 machine.
SimdLevel chooseSimdLevel(const bool familyHas[SIMD_LEVEL_COUNT])
{
    // Of the levels that run here, a later one is the wider (see SimdLevel).
    for (int i = SIMD_LEVEL_COUNT - 1; i > 0; --i)
        if (familyHas[i] && simdLevelAvailable(ALL_SIMD_LEVELS[i]))
            return ALL_SIMD_LEVELS[i];
    // Index 0 is not tested, so Scalar is returned even when familyHas[0] is false.
    return SimdLevel::Scalar;
}

SimdLevel bestSimdLevel()
{
    static const bool everyLevel[SIMD_LEVEL_COUNT] = {true, true, true, true};
    static const SimdLevel best = chooseSimdLevel(everyLevel);
    return best;
}

const char* simdLevelName(SimdLevel level)
{
    switch (level) {
    case SimdLevel::Scalar: return "scalar";
    case SimdLevel::Sse2: return "sse2";
    case SimdLevel::Avx2: return "avx2";
    case SimdLevel::Neon: return "neon";
    }
    return "?";
}
