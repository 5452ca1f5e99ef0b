// The kernel families with vector paths, and which paths each must offer on this build and this
// CPU, worked out apart from core/cpu_features. This is the one list of the families: their
// path tests take what they expect from it, scripts/test-scalar.sh runs the path tests it names
// and a test holds the README's "Vector paths" list to it, both ways. A family or an instruction
// set is added here once.
#pragma once
#include "core/cpu_features.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

struct KernelFamily {
    const char* name;
    const char* files;           // its sources' stem, as the README names them: files + "*"
    const char* testProgram;     // the test program holding its path tests ...
    const char* pathTests;       // ... in this test suite
    bool has[SIMD_LEVEL_COUNT];  // the instruction sets it has a table for, in SimdLevel order
};

// One line per family (scripts/test-scalar.sh reads the quoted fields). Levels: scalar, SSE2,
// AVX2, NEON. Why a family has no table for a level is said beside its tables.
constexpr KernelFamily KERNEL_FAMILIES[] = {
    {"compositing spans", "image/compositing_", "test_image", "CompositingPaths", {true, true, true, true}},
    {"row converters", "core/row_converter_", "test_core", "RowConverterPaths", {true, true, true, true}},
    {"2x enlargement", "scaling/frame_enlargement_", "test_scaling", "EnlargementPaths", {true, true, false, true}},
    {"picture scaling", "scaling/picture_scaling_", "test_scaling", "PictureScalingPaths", {true, true, false, false}},
    {"voxel rays", "effects/voxel_ray_", "test_effects", "VoxelRayPaths", {true, true, false, true}},
    {"water surface", "effects/water_surface_", "test_effects", "WaterSurfacePaths", {true, true, false, true}},
    {"sprite columns", "effects/sprite_columns_", "test_effects", "SpriteColumnsPaths", {true, true, false, true}},
    {"Gouraud rows", "raster/gouraud_row_", "test_raster", "GouraudRowPaths", {true, true, false, true}},
};

// Whether this build and CPU run a level at all: SSE2 on every x86-64 build that keeps its
// vector paths, AVX2 there too when the CPU has it; NEON on every AArch64 one. A WebAssembly
// build maps the SSE2 paths onto 128-bit wasm SIMD and has no AVX2.
inline bool levelRunsHere(SimdLevel level)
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

inline bool simdPathExpected(const KernelFamily& family, SimdLevel level)
{
    return family.has[static_cast<int>(level)] && levelRunsHere(level);
}

// The widest level the family must run here, by the machines' own order of width.
inline SimdLevel widestExpectedLevel(const KernelFamily& family)
{
    for (SimdLevel level : {SimdLevel::Avx2, SimdLevel::Sse2, SimdLevel::Neon})
        if (simdPathExpected(family, level))
            return level;
    return SimdLevel::Scalar;
}

// The family whose path tests are this test suite; a suite the list does not name fails.
inline const KernelFamily& familyWithPathTests(const char* suite)
{
    for (const KernelFamily& family : KERNEL_FAMILIES)
        if (std::strcmp(family.pathTests, suite) == 0)
            return family;
    ADD_FAILURE() << suite << " is not the path tests of any family in tests/support/expected_simd_paths.h";
    static const KernelFamily none = {"none", "", "", "", {true}};
    return none;
}

inline const KernelFamily& runningFamily()
{
    return familyWithPathTests(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
}

// The vector tables that the family of the running path test must offer here, each with its
// level. A table the list expects that tableFor does not give, or one it gives that the list
// does not expect (the scalar one included), fails the test.
template <typename Table>
std::vector<std::pair<SimdLevel, const Table*>> expectedVectorTables(const Table* (*tableFor)(SimdLevel))
{
    const KernelFamily& family = runningFamily();
    std::vector<std::pair<SimdLevel, const Table*>> tables;
    for (SimdLevel level : ALL_SIMD_LEVELS) {
        const Table* table = tableFor(level);
        const bool expected = simdPathExpected(family, level);
        EXPECT_EQ(table != nullptr, expected) << family.name << ": the " << simdLevelName(level) << " table is "
                                              << (expected ? "missing" : "there but not expected here");
        if (level != SimdLevel::Scalar && expected && table)
            tables.emplace_back(level, table);
    }
    return tables;
}
