// The Gouraud row kernel: every vector table this machine runs writes exactly the scalar
// table's words, for rising and falling channels, slopes that wrap past the 32-bit range,
// negative values (arithmetic shifts) and counts that leave a tail after the groups of four.
#include "raster/gouraud_row.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(GouraudRowPaths, EveryPathWritesTheScalarWords)
{
    std::mt19937 random(41);
    for (const auto& [level, path] : expectedVectorTables(gouraudRowKernelsFor)) {
        for (int round = 0; round < 300; ++round) {
            const int count = round % 23;
            // Small slopes like real spans, and any 32-bit value to make the adds wrap.
            const auto value = [&](bool wide) {
                return wide ? static_cast<Fixed16>(random()) : static_cast<Fixed16>(random() % (256 << 16));
            };
            const bool wide = round % 3 == 0;
            const Fixed16 r = value(wide), g = value(wide), b = value(wide);
            const Fixed16 dr = value(wide) / 16 - (wide ? 0 : 1 << 18), dg = value(wide) / 16, db = -value(wide) / 16;
            std::vector<uint32_t> want(24, 0xDEADBEEF), got(want);
            fillGouraudRowScalar(want.data(), count, r, g, b, dr, dg, db);
            path->fillRow(got.data(), count, r, g, b, dr, dg, db);
            ASSERT_EQ(want, got) << simdLevelName(level) << " round " << round;
        }
    }
}

TEST(GouraudRowPaths, ScalarRowPacksTheIntegerParts)
{
    uint32_t row[3] = {};
    fillGouraudRowScalar(row, 3, 10 << 16, 20 << 16, 30 << 16, 1 << 16, -(2 << 16), 1 << 15);
    EXPECT_EQ(row[0], 0x0A141Eu);
    EXPECT_EQ(row[1], 0x0B121Eu);
    EXPECT_EQ(row[2], 0x0C101Fu);
}

}  // namespace
