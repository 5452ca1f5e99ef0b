// Every picture-scaling table this CPU runs writes exactly the scalar table's bytes, and not
// one byte past the end: runs of every width around the vector widths (0 included), rows
// starting at every alignment, with a guard zone after the row.
#include "scaling/picture_scaling_kernels.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr size_t GUARD = 64;
constexpr uint8_t GUARD_BYTE = 0xA5;

// Every vector table this build and CPU must offer, each checked to be there.
std::vector<const PictureScalingKernels*> fasterPaths()
{
    std::vector<const PictureScalingKernels*> paths;
    for (const auto& [level, path] : expectedVectorTables(pictureScalingKernelsFor))
        paths.push_back(path);
    return paths;
}

TEST(PictureScalingPaths, ExpandBytesMatchesScalarForEveryWidthAndAlignment)
{
    ASSERT_NE(pictureScalingKernelsFor(SimdLevel::Scalar), nullptr);
    std::mt19937 random(5);
    // Widths by case: all one width (the luma of a row) or mixed, as chroma runs and bars are.
    const std::vector<std::vector<int>> widthSets = {
        {0}, {1}, {2}, {3}, {5}, {10}, {15}, {16}, {17}, {31}, {32}, {33}, {160}, {0, 1, 16, 0, 17, 2},
    };
    for (const PictureScalingKernels* path : fasterPaths()) {
        for (const std::vector<int>& widthSet : widthSets) {
            for (int count : {0, 1, 2, 3, 17, 322}) {
                for (size_t offset = 0; offset < 4; ++offset) {
                    std::vector<uint8_t> values(static_cast<size_t>(count));
                    std::vector<uint16_t> widths(static_cast<size_t>(count));
                    size_t total = 0;
                    for (int i = 0; i < count; ++i) {
                        values[static_cast<size_t>(i)] = static_cast<uint8_t>(random());
                        widths[static_cast<size_t>(i)] =
                            static_cast<uint16_t>(widthSet[static_cast<size_t>(i) % widthSet.size()]);
                        total += widths[static_cast<size_t>(i)];
                    }
                    std::vector<uint8_t> want(offset + total + GUARD, GUARD_BYTE), got(want);
                    SCALAR_PICTURE_SCALING.expandBytes(values.data(), widths.data(), count, want.data() + offset);
                    path->expandBytes(values.data(), widths.data(), count, got.data() + offset);
                    ASSERT_EQ(got, want) << "widths " << widthSet[0] << "... count " << count << " offset " << offset;
                }
            }
        }
    }
}

TEST(PictureScalingPaths, WidenWordsMatchesScalarForEveryScaleAndAlignment)
{
    std::mt19937 random(9);
    for (const PictureScalingKernels* path : fasterPaths()) {
        for (int scale = 1; scale <= 24; ++scale) {
            for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 320}) {
                for (size_t offset = 0; offset < 4; ++offset) {
                    std::vector<uint32_t> from(static_cast<size_t>(count));
                    for (uint32_t& word : from)
                        word = static_cast<uint32_t>(random());
                    const size_t total = static_cast<size_t>(count) * static_cast<size_t>(scale);
                    std::vector<uint32_t> want(offset + total + GUARD, 0xDEADBEEFu), got(want);
                    SCALAR_PICTURE_SCALING.widenWords(from.data(), count, scale, want.data() + offset);
                    path->widenWords(from.data(), count, scale, got.data() + offset);
                    ASSERT_EQ(got, want) << "scale " << scale << " count " << count << " offset " << offset;
                }
            }
        }
    }
}

// The scalar twin itself, on a case worked by hand.
TEST(PictureScalingPaths, ScalarRepeatsEachValueItsWidth)
{
    const uint8_t values[] = {7, 8, 9};
    const uint16_t widths[] = {2, 0, 3};
    uint8_t row[6] = {0, 0, 0, 0, 0, 0xEE};
    SCALAR_PICTURE_SCALING.expandBytes(values, widths, 3, row);
    EXPECT_EQ(std::vector<uint8_t>(row, row + 6), (std::vector<uint8_t>{7, 7, 9, 9, 9, 0xEE}));
    const uint32_t words[] = {1, 2};
    uint32_t wide[7] = {0, 0, 0, 0, 0, 0, 0xEE};
    SCALAR_PICTURE_SCALING.widenWords(words, 2, 3, wide);
    EXPECT_EQ(std::vector<uint32_t>(wide, wide + 7), (std::vector<uint32_t>{1, 1, 1, 2, 2, 2, 0xEE}));
}

}  // namespace
