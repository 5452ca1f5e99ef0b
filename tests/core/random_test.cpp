// The shared random sequence: a block fill gives exactly the draws that one call after another
// would, and the sequence carries on from where the block left it.
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DemoRand, BlockFillDrawsTheSameSequenceAsSingleCalls)
{
    for (int count : {0, 1, 7, 1024, 5000}) {
        resetDemoRand(12345);
        std::vector<int> single(static_cast<size_t>(count) + 3);
        for (int& value : single)
            value = demoRand();

        resetDemoRand(12345);
        std::vector<int> block(static_cast<size_t>(count));
        demoRandFill(block.data(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(block[static_cast<size_t>(i)], single[static_cast<size_t>(i)]) << i;
        for (int i = count; i < count + 3; ++i)
            ASSERT_EQ(demoRand(), single[static_cast<size_t>(i)]) << "after " << count;
    }
    resetDemoRand();
}

}  // namespace
