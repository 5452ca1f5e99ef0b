// Which vector paths a kernel table must offer on this build and this CPU, worked out apart
// from core/cpu_features: a test that walks the paths asserts each one it expects is there,
// so a build that lost a path fails instead of comparing nothing.
#pragma once
#include "core/cpu_features.h"

// SSE2 on every x86-64 build that keeps its vector paths; AVX2 there too when the CPU has it.
// A WebAssembly build maps the SSE2 paths onto 128-bit wasm SIMD and has no AVX2.
inline bool simdPathExpected(SimdLevel level)
{
#if defined(__EMSCRIPTEN__) && !defined(SABLEWIND_SCALAR)
    return level == SimdLevel::Scalar || level == SimdLevel::Sse2;
#elif defined(__x86_64__) && !defined(SABLEWIND_SCALAR)
    switch (level) {
    case SimdLevel::Scalar: return true;
    case SimdLevel::Sse2: return true;
    case SimdLevel::Avx2: return __builtin_cpu_supports("avx2");
    case SimdLevel::Neon: return false;
    }
    return false;
#elif defined(__aarch64__) && !defined(SABLEWIND_SCALAR)
    return level == SimdLevel::Scalar || level == SimdLevel::Neon;
#else
    return level == SimdLevel::Scalar;
#endif
}
