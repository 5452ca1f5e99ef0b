// Clipping of a run of pixels against an extent, shared by the sprite, blit and strip drawers.
//
// Positions may be anywhere in the 32-bit range; the arithmetic is done in 64 bits so a sprite
// far off the image clips to nothing instead of overflowing.
#pragma once
#include <algorithm>
#include <cstdint>

// Offsets [begin, end) of a run that land inside 0 .. limit − 1; empty when begin >= end.
struct ClippedRun {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
};

// A run of `length` pixels whose first one sits at `start` (a column, a row or a linear index).
inline ClippedRun clipRun(int64_t start, int length, int64_t limit)
{
    int64_t begin = std::max<int64_t>(0, -start);
    int64_t end = std::min<int64_t>(length, limit - start);
    ClippedRun run;
    if (begin < end) {
        run.begin = static_cast<int>(begin);
        run.end = static_cast<int>(end);
    }
    return run;
}
