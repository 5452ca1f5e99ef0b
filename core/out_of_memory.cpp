#include "core/out_of_memory.h"

#include <atomic>
#include <cstdio>

void sayOutOfMemory(const char* doing)
{
    static std::atomic<bool> said{false};
    if (said.exchange(true))
        return;
    // No allocation on the way: stderr is unbuffered and the text is a literal.
    std::fprintf(stderr, "sablewind: not enough memory to %s\n", doing);
}
