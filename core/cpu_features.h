// Which vector instruction sets the pixel kernels may use, decided once per process.
//
// Every kernel has a portable scalar path; a faster path exists only beside it and gives the
// same bytes. SSE2 is part of every x86-64 CPU, so it is compiled in whenever the compiler
// targets it (a WebAssembly build with -msimd128 -msse2 maps the same intrinsics). AVX2 is
// compiled per function with a target attribute and used only when the running CPU has it.
// Defining SABLEWIND_SCALAR (CMake option SABLEWIND_SCALAR) leaves the scalar paths alone.
#pragma once

#if !defined(SABLEWIND_SCALAR) && defined(__SSE2__)
#define SABLEWIND_HAS_SSE2 1
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define SABLEWIND_HAS_AVX2 1
#define SABLEWIND_AVX2_FUNCTION __attribute__((target("avx2")))
#endif
#endif
#if !defined(SABLEWIND_SCALAR) && defined(__aarch64__) && defined(__ARM_NEON)
#define SABLEWIND_HAS_NEON 1
#endif

// The instruction sets, narrowest first within each processor family. x86 and Arm levels never
// both run on one machine, so of the levels that run, a later one is always the wider. A kernel
// family's tables are listed in this order (core/kernel_registry.h).
enum class SimdLevel { Scalar, Sse2, Avx2, Neon };

// Every level, in that order, for tests that try each table this machine runs against the scalar one.
constexpr SimdLevel ALL_SIMD_LEVELS[] = {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Neon};
constexpr int SIMD_LEVEL_COUNT = sizeof ALL_SIMD_LEVELS / sizeof ALL_SIMD_LEVELS[0];

// The widest level that is both compiled in and supported by this CPU; found on first call.
SimdLevel bestSimdLevel();

// The one policy every kernel family is chosen by: the widest level that runs here among those
// the family has a table for (familyHas is indexed by SimdLevel; Scalar must be there).
SimdLevel chooseSimdLevel(const bool familyHas[SIMD_LEVEL_COUNT]);

// Whether the kernels of this level may run here (compiled in and supported by the CPU).
bool simdLevelAvailable(SimdLevel level);

const char* simdLevelName(SimdLevel level);
