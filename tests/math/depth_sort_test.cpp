// The painter's sort: ascending depth with ties in their original order, for every length
// around the insertion runs and the merge widths, checked against the standard stable sort.
#include "math/depth_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace {

std::vector<DepthKey> stableReference(std::vector<DepthKey> keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const DepthKey& a, const DepthKey& b) { return a.depth < b.depth; });
    return keys;
}

void expectSameOrder(const std::vector<DepthKey>& got, const std::vector<DepthKey>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i].triangle, want[i].triangle) << "position " << i << " of " << got.size();
}

std::vector<DepthKey> sorted(std::vector<DepthKey> keys)
{
    std::vector<DepthKey> scratch(keys.size());
    sortDepthKeys(keys.data(), static_cast<int>(keys.size()), scratch.data());
    return keys;
}

// Few distinct depths, so most keys tie: any instability or lost key shows.
TEST(DepthSort, MatchesAStableSortForEveryLength)
{
    std::mt19937 random(7);
    for (int count : {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100, 257, 1000, 2049}) {
        for (int distinct : {1, 3, 50}) {
            std::vector<DepthKey> keys(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                keys[static_cast<size_t>(i)] =
                    DepthKey{i, static_cast<float>(static_cast<int>(random() % distinct)) - 1.5f};
            SCOPED_TRACE(testing::Message() << count << " keys, " << distinct << " depths");
            expectSameOrder(sorted(keys), stableReference(keys));
        }
    }
}

// Depths spread over the whole float range (both signs, tiny and huge magnitudes, infinities,
// signed zeros) for short and long lists: long ones take another algorithm, which must give
// the same order, ties and signed zeros included.
TEST(DepthSort, MatchesAStableSortOverTheWholeFloatRange)
{
    std::mt19937 random(5);
    const float inf = std::numeric_limits<float>::infinity();
    const float specials[] = {0.0f, -0.0f, inf, -inf, 1e-40f, -1e-40f, -1.0f, 1.0f};
    for (int count : {40, 255, 256, 257, 3136, 5000}) {
        std::vector<DepthKey> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            float depth;
            if (random() % 4 == 0) {
                depth = specials[random() % 8];
            } else {
                uint32_t bits = static_cast<uint32_t>(random());
                if ((bits & 0x7F800000u) == 0x7F800000u)
                    bits &= ~0x00800000u;  // no NaN
                std::memcpy(&depth, &bits, sizeof depth);
            }
            keys[static_cast<size_t>(i)] = DepthKey{i, depth};
        }
        SCOPED_TRACE(testing::Message() << count << " keys");
        expectSameOrder(sorted(keys), stableReference(keys));
    }
}

// Depths that differ only in their lowest bits or only in their highest: every digit of the
// key must take part in the order.
TEST(DepthSort, NeighbouringFloatsAndSharedHighBitsKeepTheirOrder)
{
    for (int count : {300, 2000}) {
        std::vector<DepthKey> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Descending neighbours of -300.0 interleaved with a few exact repeats.
            float depth = -300.0f;
            for (int step = 0; step < (count - i) % 97; ++step)
                depth = std::nextafter(depth, 0.0f);
            keys[static_cast<size_t>(i)] = DepthKey{i, depth};
        }
        SCOPED_TRACE(testing::Message() << count << " keys");
        expectSameOrder(sorted(keys), stableReference(keys));
    }
}

// Signed zeros are one depth, infinities sort to the ends, and ties among them keep their order.
TEST(DepthSort, SignedZerosTieAndInfinitiesGoToTheEnds)
{
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<DepthKey> keys = {{0, 0.0f}, {1, -0.0f}, {2, inf},     {3, -inf},
                                        {4, 0.0f}, {5, -inf},  {6, -1e-30f}, {7, -0.0f}};
    const std::vector<DepthKey> got = sorted(keys);
    const int want[] = {3, 5, 6, 0, 1, 4, 7, 2};
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].triangle, want[i]) << "position " << i;
}

// The order the renderer had before: the C library's qsort with compareDepth, which on this
// system's library is a stable merge sort. Whole-number depths tie as the twister's edges do.
TEST(DepthSort, GivesTheOrderOfTheLibrarySortWithCompareDepth)
{
    std::mt19937 random(11);
    for (int count : {4, 40, 400}) {
        std::vector<DepthKey> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            keys[static_cast<size_t>(i)] = DepthKey{i, static_cast<float>(static_cast<int>(random() % 9)) - 4.0f};
        std::vector<DepthKey> library = keys;
        std::qsort(library.data(), library.size(), sizeof(DepthKey), compareDepth);
        expectSameOrder(sorted(keys), library);
    }
}

}  // namespace
