/*
 * One atomic counter hands out job numbers to a loop that the caller and its helpers run alike, so
 * uneven jobs balance out.
 */
#include "core/work_sharing.h"

#include "core/threads_available.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int MAX_HELPERS = 3;

}  // namespace

void runSharedJobs(int jobCount, const std::function<void(int job)>& run)
{
    std::atomic<int> nextJob{0};
    const auto work = [&] {
        for (int job = nextJob++; job < jobCount; job = nextJob++)
            run(job);
    };
    std::vector<std::thread> helpers;
    if (THREADS_AVAILABLE) {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        // 8 cores and 3 jobs give 2 helpers; an unknown core count, reported as 0, gives -1 and
        // starts none.
        const int helperCount = std::min({MAX_HELPERS, cores - 1, jobCount - 1});
        try {
            for (int i = 0; i < helperCount; ++i)
                helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer helpers than asked for: the ones running and this thread share the rest.
        }
    }
    work();
    // Helpers hold this call's locals by reference, so they must end before it returns.
    for (std::thread& helper : helpers)
        helper.join();
}
