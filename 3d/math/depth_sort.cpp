// Bottom-up merge sort: short runs by insertion, then merges that alternate between the keys and
// the scratch array. Both take the left key while it is not deeper, which keeps ties in order.
#include "3d/math/depth_sort.h"

#include <cstring>

namespace {

constexpr int RUN = 8;

void insertionSortRun(DepthKey* keys, int count)
{
    for (int i = 1; i < count; ++i) {
        const DepthKey key = keys[i];
        int j = i;
        while (j > 0 && key.depth < keys[j - 1].depth) {
            keys[j] = keys[j - 1];
            --j;
        }
        keys[j] = key;
    }
}

void mergeRuns(const DepthKey* left, const DepthKey* leftEnd, const DepthKey* right, const DepthKey* rightEnd,
               DepthKey* out)
{
    while (left < leftEnd && right < rightEnd)
        *out++ = right->depth < left->depth ? *right++ : *left++;
    while (left < leftEnd)
        *out++ = *left++;
    while (right < rightEnd)
        *out++ = *right++;
}

}  // namespace

void sortDepthKeys(DepthKey* keys, int count, DepthKey* scratch)
{
    for (int first = 0; first < count; first += RUN)
        insertionSortRun(keys + first, count - first < RUN ? count - first : RUN);

    DepthKey* from = keys;
    DepthKey* to = scratch;
    for (int width = RUN; width < count; width *= 2) {
        for (int first = 0; first < count; first += 2 * width) {
            const int middle = first + width < count ? first + width : count;
            const int end = first + 2 * width < count ? first + 2 * width : count;
            mergeRuns(from + first, from + middle, from + middle, from + end, to + first);
        }
        DepthKey* swap = from;
        from = to;
        to = swap;
    }
    if (from != keys)
        std::memcpy(keys, from, sizeof(DepthKey) * static_cast<size_t>(count));
}
