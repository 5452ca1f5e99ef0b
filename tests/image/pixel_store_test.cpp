// The pixel store hands out zero-filled buffers that never overlap, from several threads at
// once, in every size from a palette to a block's worth.
#include "image/pixel_store.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Handed {
    uint32_t* pixels;
    int count;
    uint32_t mark;
};

// Sizes around the small/large divide and past a whole block, so buffers come from calloc, from
// a shared block, from the end of a block that cannot hold them and from a block of their own.
const int SIZES[] = {1, 256, 16383, 16384, 16385, 64000, 256000, 1 << 20, 3 << 20, 77, 320 * 200};

void takeBuffers(uint32_t firstMark, std::vector<Handed>& handed, bool& allZero)
{
    allZero = true;
    uint32_t mark = firstMark;
    for (int round = 0; round < 3; ++round)
        for (int count : SIZES) {
            uint32_t* pixels = allocatePixels(count);
            for (int i = 0; i < count; ++i)
                allZero = allZero && pixels[i] == 0;
            for (int i = 0; i < count; ++i)
                pixels[i] = mark;
            handed.push_back({pixels, count, mark++});
        }
}

TEST(PixelStore, BuffersFromTwoThreadsAreZeroAndNeverOverlap)
{
    std::vector<Handed> first, second;
    bool firstZero = false, secondZero = false;
    std::thread other([&] { takeBuffers(1000, second, secondZero); });
    takeBuffers(1, first, firstZero);
    other.join();
    EXPECT_TRUE(firstZero);
    EXPECT_TRUE(secondZero);
    // Every buffer still holds only its own mark: no later buffer was cut from its memory.
    for (const std::vector<Handed>* list : {&first, &second})
        for (const Handed& buffer : *list) {
            int wrong = 0;
            for (int i = 0; i < buffer.count; ++i)
                wrong += buffer.pixels[i] != buffer.mark;
            EXPECT_EQ(wrong, 0) << "buffer of " << buffer.count << " words, mark " << buffer.mark;
        }
    // A refused picture's buffer given back, then everything: the store starts afresh, zero.
    releasePixels(first.back().pixels);
    releaseAllPixels();
    uint32_t* fresh = allocatePixels(320 * 200);
    int nonZero = 0;
    for (int i = 0; i < 320 * 200; ++i)
        nonZero += fresh[i] != 0;
    EXPECT_EQ(nonZero, 0);
}

}  // namespace
