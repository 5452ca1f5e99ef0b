// The one way a kernel family's table is chosen.
//
// A family is a struct of function pointers, one table of it per instruction set. The family
// lists its tables in SimdLevel order, nullptr where it has none for a level (with the reason
// beside it) or where the build does not compile that level:
//
//   const KernelTables<CompositingKernels> TABLES = {&SCALAR_COMPOSITING_KERNELS,
//       SSE2_TABLE(SSE2_COMPOSITING_KERNELS), AVX2_TABLE(AVX2_COMPOSITING_KERNELS),
//       NEON_TABLE(NEON_COMPOSITING_KERNELS)};
//
// The process runs chosenKernels(TABLES), found once by chooseSimdLevel; tests reach every table
// through kernelsFor(TABLES, level). The families and the paths each must offer are listed once,
// for the tests, the scalar stage and the README, in tests/support/expected_simd_paths.h.
#pragma once
#include "core/cpu_features.h"

#ifdef SABLEWIND_HAS_SSE2
#define SSE2_TABLE(table) &(table)
#else
#define SSE2_TABLE(table) nullptr
#endif
#ifdef SABLEWIND_HAS_AVX2
#define AVX2_TABLE(table) &(table)
#else
#define AVX2_TABLE(table) nullptr
#endif
#ifdef SABLEWIND_HAS_NEON
#define NEON_TABLE(table) &(table)
#else
#define NEON_TABLE(table) nullptr
#endif

template <typename Table> using KernelTables = const Table* const[SIMD_LEVEL_COUNT];

// The table of one instruction set, or nullptr when the family has none, the build does not
// compile it or the CPU lacks it.
template <typename Table> const Table* kernelsFor(const KernelTables<Table>& tables, SimdLevel level)
{
    return simdLevelAvailable(level) ? tables[static_cast<int>(level)] : nullptr;
}

// The table this process runs. Callers keep it in a function-local static: it is found once.
template <typename Table> const Table& chosenKernels(const KernelTables<Table>& tables)
{
    bool has[SIMD_LEVEL_COUNT];
    for (int i = 0; i < SIMD_LEVEL_COUNT; ++i)
        has[i] = tables[i] != nullptr;
    return *tables[static_cast<int>(chooseSimdLevel(has))];
}
