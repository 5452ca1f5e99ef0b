// Short lists: a bottom-up merge sort (runs by insertion, then merges that alternate between
// the keys and the scratch array; both take the left key while it is not deeper, which keeps
// ties in order). Long lists (a whole model's triangles): a least-significant-digit radix sort
// on the depth's bits, which is stable by construction and spends no branch on comparisons.
#include "math/depth_sort.h"

#include <cstdint>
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

// From this many keys on the radix passes beat the merges.
constexpr int RADIX_FROM = 256;
constexpr int DIGIT_BITS = 8;
constexpr int DIGITS = 32 / DIGIT_BITS;
constexpr int BUCKETS = 1 << DIGIT_BITS;

// The depth's bits as an unsigned number in the order of the floats: negatives have all bits
// turned over, the rest only the sign. −0 is taken as +0, as the comparison ties them.
inline uint32_t orderedBits(float depth)
{
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    if ((bits << 1) == 0)
        bits = 0;
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

void radixSort(DepthKey* keys, int count, DepthKey* scratch)
{
    uint32_t histogram[DIGITS][BUCKETS] = {};
    for (int i = 0; i < count; ++i) {
        const uint32_t bits = orderedBits(keys[i].depth);
        for (int d = 0; d < DIGITS; ++d)
            ++histogram[d][(bits >> (d * DIGIT_BITS)) & (BUCKETS - 1)];
    }
    DepthKey* from = keys;
    DepthKey* to = scratch;
    for (int d = 0; d < DIGITS; ++d) {
        const int shift = d * DIGIT_BITS;
        // A digit every key shares leaves the order as it is.
        if (histogram[d][(orderedBits(from[0].depth) >> shift) & (BUCKETS - 1)] == static_cast<uint32_t>(count))
            continue;
        uint32_t next[BUCKETS];
        uint32_t total = 0;
        for (int b = 0; b < BUCKETS; ++b) {
            next[b] = total;
            total += histogram[d][b];
        }
        for (int i = 0; i < count; ++i)
            to[next[(orderedBits(from[i].depth) >> shift) & (BUCKETS - 1)]++] = from[i];
        DepthKey* swap = from;
        from = to;
        to = swap;
    }
    if (from != keys)
        std::memcpy(keys, from, sizeof(DepthKey) * static_cast<size_t>(count));
}

}  // namespace

void sortDepthKeys(DepthKey* keys, int count, DepthKey* scratch)
{
    if (count >= RADIX_FROM) {
        radixSort(keys, count, scratch);
        return;
    }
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
