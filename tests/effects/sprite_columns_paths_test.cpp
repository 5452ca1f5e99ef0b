// The scaled sprite's row kernel: every vector table this machine runs adds exactly the scalar
// table's words, for intensities across the lowering's range, repeated and reversed columns,
// counts that leave a tail after the groups of four, and destinations near saturation.
#include "effects/sprite_columns.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(SpriteColumnsPaths, EveryPathAddsTheScalarWords)
{
    std::mt19937 random(31);
    std::vector<uint32_t> row(64);
    for (uint32_t& p : row)
        p = random();
    std::vector<int> columns(61);
    for (size_t j = 0; j < columns.size(); ++j)
        columns[j] = j % 3 == 0 ? static_cast<int>(j) : static_cast<int>(random() % row.size());
    const SpriteColumnKernels& scalar = SCALAR_SPRITE_COLUMN_KERNELS;
    for (const auto& [level, path] : expectedVectorTables(spriteColumnKernelsFor)) {
        for (int intensity : {-300, -1, 0, 1, 100, 254, 255})
            for (int count : {0, 1, 3, 4, 5, 8, 61})
                for (bool bright : {false, true}) {
                    std::vector<uint32_t> want(64), got;
                    for (uint32_t& p : want)
                        p = bright ? random() | 0xF0F0F0F0u : random();
                    got = want;
                    scalar.addLoweredColumns(want.data(), row.data(), columns.data(), count, intensity);
                    path->addLoweredColumns(got.data(), row.data(), columns.data(), count, intensity);
                    ASSERT_EQ(want, got) << simdLevelName(level) << " intensity " << intensity << " count " << count;
                }
    }
}

// Hand-worked scalar pixel: each channel lowered by 255 − intensity, red and blue exchanged,
// the top byte dropped, then a saturating add.
TEST(SpriteColumnsPaths, ScalarPixelLowersSwapsAndSaturates)
{
    const uint32_t row[1] = {0xAA10C0FF};  // top AA, byte 2 = 0x10, byte 1 = 0xC0, byte 0 = 0xFF
    const int columns[1] = {0};
    uint32_t dest[1] = {0x00F00001};
    SCALAR_SPRITE_COLUMN_KERNELS.addLoweredColumns(dest, row, columns, 1, 200);
    // Lowered by 55: FF → C8 (to red), C0 → 89 (green), 10 → 0 (to blue); F0 + C8 saturates.
    EXPECT_EQ(dest[0], 0x00FF8901u);
}

}  // namespace
