// The one choice of kernel tables: on made-up families with every mix of tables the choice is
// the widest level this machine runs among those the family has; each real family runs its
// widest expected table; and the README's list of vector paths is the family list, both ways.
#include "core/kernel_registry.h"
#include "core/row_converter_kernels.h"
#include "effects/sprite_columns.h"
#include "effects/voxel_ray.h"
#include "effects/water_surface.h"
#include "image/compositing_kernels.h"
#include "raster/gouraud_row.h"
#include "scaling/frame_enlargement.h"
#include "scaling/picture_scaling_kernels.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Checks that kernel selection, the family list, the README and the source tree all agree. The
// first test feeds made-up table sets to chosenKernels and kernelsFor; the second compares the
// table each real family has chosen with the one for its widest expected level, by address. The
// last two compare sets of names in both directions, so an entry missing from either side is
// reported by name. FakeTable carries nothing but its level, which is enough to tell which table
// was picked.
struct FakeTable {
    SimdLevel level;
};

// Kept in the numeric order of SimdLevel, the same order as the has array and the KernelTables
// initialiser below.
const FakeTable FAKE_TABLES[] = {{SimdLevel::Scalar}, {SimdLevel::Sse2}, {SimdLevel::Avx2}, {SimdLevel::Neon}};

TEST(KernelRegistry, ChoosesTheWidestLevelThisMachineRunsAmongTheFamilysTables)
{
    // Every mix of vector tables beside the scalar one.
    for (int mix = 0; mix < 8; ++mix) {
        // Bit 0 of mix stands for SSE2, bit 1 for AVX2 and bit 2 for NEON, so mix 5 is a family
        // with SSE2 and NEON. The scalar entry is present in every mix, which guarantees that
        // there is something to choose.
        const bool has[SIMD_LEVEL_COUNT] = {true, (mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0};
        const KernelTables<FakeTable> tables = {&FAKE_TABLES[0], has[1] ? &FAKE_TABLES[1] : nullptr,
                                                has[2] ? &FAKE_TABLES[2] : nullptr, has[3] ? &FAKE_TABLES[3] : nullptr};
        SimdLevel want = SimdLevel::Scalar;
        // Widest first: with mix 3, a machine that runs AVX2 must get AVX2 although SSE2 would
        // also do. With mix 4, an x86 machine finds nothing here and keeps the scalar table. The
        // place of NEON in the order does not matter, since no processor runs it beside the x86
        // levels.
        for (SimdLevel level : {SimdLevel::Avx2, SimdLevel::Sse2, SimdLevel::Neon})
            if (has[static_cast<int>(level)] && levelRunsHere(level)) {
                want = level;
                break;
            }
        EXPECT_EQ(chosenKernels(tables).level, want) << "mix " << mix;
        for (SimdLevel level : ALL_SIMD_LEVELS) {
            // A lookup for one level gives null both when the family lacks that table and when
            // this machine cannot run it; it does not fall back to another level.
            const FakeTable* table = kernelsFor(tables, level);
            EXPECT_EQ(table != nullptr, has[static_cast<int>(level)] && levelRunsHere(level))
                << "mix " << mix << " " << simdLevelName(level);
            if (table)
                EXPECT_EQ(table->level, level);
        }
    }
}

// One real family: the name of its path tests, which is the key into the family list, the table it
// runs, or null where that is not exposed, and a lookup by level. The void pointers let families
// with different table types share one array, as only addresses are compared.
struct Chosen {
    const char* pathTests;
    const void* chosen;
    const void* (*tableFor)(SimdLevel);
};

TEST(KernelRegistry, EveryFamilyRunsItsWidestExpectedTable)
{
    const Chosen families[] = {
        {"CompositingPaths", &compositingKernels(),
         [](SimdLevel l) -> const void* { return compositingKernelsFor(l); }},
        {"RowConverterPaths", nullptr, [](SimdLevel l) -> const void* { return rowConverterKernelsFor(l); }},
        {"EnlargementPaths", nullptr, [](SimdLevel l) -> const void* { return enlargementRowsFor(l); }},
        {"PictureScalingPaths", &pictureScalingKernels(),
         [](SimdLevel l) -> const void* { return pictureScalingKernelsFor(l); }},
        {"VoxelRayPaths", &voxelKernels(), [](SimdLevel l) -> const void* { return voxelKernelsFor(l); }},
        {"WaterSurfacePaths", &waterSurfaceKernels(),
         [](SimdLevel l) -> const void* { return waterSurfaceKernelsFor(l); }},
        {"SpriteColumnsPaths", &spriteColumnKernels(),
         [](SimdLevel l) -> const void* { return spriteColumnKernelsFor(l); }},
        {"GouraudRowPaths", &gouraudRowKernels(), [](SimdLevel l) -> const void* { return gouraudRowKernelsFor(l); }},
    };
    for (const Chosen& c : families) {
        const KernelFamily& family = familyWithPathTests(c.pathTests);
        const void* widest = c.tableFor(widestExpectedLevel(family));
        // Null here means that the list promises a level for which the family has no table.
        EXPECT_NE(widest, nullptr) << family.name;
        // The row converters and the enlargement keep their choice inside their public calls,
        // whose bytes their own tests compare.
        if (c.chosen)
            EXPECT_EQ(c.chosen, widest) << family.name << " runs another table than its widest";
    }
}

// The stems named in backquotes in the README's "Vector paths" section ("image/compositing_*").
std::set<std::string> readmeFamilies()
{
    std::ifstream file(std::string(SABLEWIND_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    // The leading newline ties the match to the start of a line, so a mention of the heading
    // inside a paragraph is not taken for the section. A file that cannot be opened gives an empty
    // text and fails at the check below.
    const size_t start = readme.find("\n## Vector paths\n");
    EXPECT_NE(start, std::string::npos) << "the README has no \"Vector paths\" section";
    // The expectation above records the failure but does not leave the function, and the fatal
    // ASSERT forms cannot be used in a function that returns a value.
    if (start == std::string::npos)
        return {};
    // The search starts one past the heading's own newline; from start itself it would find the
    // same heading again and give an empty section.
    const size_t end = readme.find("\n## ", start + 1);
    const std::string section = readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::set<std::string> stems;
    // The capture ends before the asterisk, so `image/compositing_*` yields image/compositing_,
    // the form in which the family list holds its stems.
    const std::regex stem("`([a-z0-9_]+/[a-z0-9_]+_)\\*`");
    for (std::sregex_iterator i(section.begin(), section.end(), stem), last; i != last; ++i)
        stems.insert((*i)[1]);
    return stems;
}

TEST(KernelRegistry, TheReadmeListsEveryFamilyAndNoOther)
{
    const std::set<std::string> inReadme = readmeFamilies();
    std::set<std::string> inList;
    for (const KernelFamily& family : KERNEL_FAMILIES) {
        inList.insert(family.files);
        EXPECT_EQ(inReadme.count(family.files), 1u) << "the README's vector paths leave out " << family.files << "*";
    }
    for (const std::string& stem : inReadme)
        EXPECT_EQ(inList.count(stem), 1u) << "the README names " << stem << "*, which is no kernel family";
}

// The files named for an instruction set ("image/compositing_sse2.cpp") are exactly the tables
// the list says each family has.
TEST(KernelRegistry, EveryInstructionSetFileBelongsToAFamilyThatHasIt)
{
    namespace fs = std::filesystem;
    // Indexed by level and appended to a family's stem: image/compositing_ and sse2.cpp give the
    // file name. The scalar entry is null because that level has no suffix to look for.
    const char* const SUFFIXES[SIMD_LEVEL_COUNT] = {nullptr, "sse2.cpp", "avx2.cpp", "neon.cpp"};
    const fs::path root(SABLEWIND_SOURCE_DIR);
    std::set<std::string> found;
    for (fs::recursive_directory_iterator i(root), end; i != end; ++i) {
        const std::string name = i->path().filename().string();
        if (i->is_directory() &&
            (name.rfind("build", 0) == 0 || name[0] == '.' || name == "third_party" || name == "node_modules")) {
            // Without this the iterator would still descend into the skipped directory, and copies
            // of sources in there would be reported as files of no family.
            i.disable_recursion_pending();
            continue;
        }
        // The name has to be longer than the suffix, which also keeps the subtraction of the two
        // lengths from wrapping around. Paths are stored relative to the root with forward
        // slashes, so that they compare equal to the listed stems on any platform.
        for (const char* suffix : SUFFIXES)
            if (suffix && name.size() > std::strlen(suffix) &&
                name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                found.insert(fs::relative(i->path(), root).generic_string());
    }
    std::set<std::string> listed;
    for (const KernelFamily& family : KERNEL_FAMILIES)
        for (int level = 1; level < SIMD_LEVEL_COUNT; ++level)
            if (family.has[level])
                listed.insert(std::string(family.files) + SUFFIXES[level]);
    for (const std::string& file : listed)
        EXPECT_EQ(found.count(file), 1u) << "the family list names " << file << ", which is not there";
    for (const std::string& file : found)
        EXPECT_EQ(listed.count(file), 1u) << file << " is the table of no family in the list";
}

}  // namespace
