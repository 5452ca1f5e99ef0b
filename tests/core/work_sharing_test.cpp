// Shared jobs: every job runs exactly once, however many there are against the helpers, and the
// call returns only when all have finished.
#include "core/work_sharing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(WorkSharing, EveryJobRunsExactlyOnceBeforeTheCallReturns)
{
    for (int jobCount : {0, 1, 2, 3, 7, 1000}) {
        SCOPED_TRACE(jobCount);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(jobCount));
        runSharedJobs(jobCount, [&runs](int job) {
            // Uneven jobs, so that helpers overtake each other.
            if (job % 5 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            runs[static_cast<size_t>(job)] += 1;
        });
        for (int job = 0; job < jobCount; ++job)
            EXPECT_EQ(runs[static_cast<size_t>(job)].load(), 1) << "job " << job;
    }
}
