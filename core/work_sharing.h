// Independent jobs shared out over the machine's cores.
//
// The calling thread and up to three helper threads each take the lowest-numbered job nobody
// has taken yet, until none is left; the call returns when every job has finished. Jobs must
// not throw, and must write only to what is theirs alone. Where no thread can be started (a web
// build without threads, a process out of threads) the calling thread runs them all, in order.
#pragma once
#include <functional>

void runSharedJobs(int jobCount, const std::function<void(int job)>& run);
