// ImageSet::mosaic: the source shown as flat blocks, each block the average colour of the source
// pixels it covers. Blocks at the right and bottom edges that a block size does not divide into
// the image are cut at the edge: they average and write only their pixels inside the image.
#include "image/image_set.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// ceil(2^32 / count) for 1 ≤ count ≤ 256.
inline uint64_t reciprocal(uint32_t count)
{
    return (uint64_t(1) << 32) / count + ((uint64_t(1) << 32) % count != 0);
}

// sum / count for sums below 2^16 and counts up to 256, by one multiplication: with
// m = ceil(2^32 / count) = (2^32 + e) / count, 0 ≤ e < count, sum × m / 2^32 exceeds
// sum / count by sum × e / (count × 2^32) < 2^24 / (count × 2^32), less than the 1 / count
// that separates sum / count from the next whole number.
inline uint32_t divideSmall(uint32_t sum, uint64_t m)
{
    return static_cast<uint32_t>((sum * m) >> 32);
}

}  // namespace

void ImageSet::mosaic(int destIndex, int srcIndex, int blockSize)
{
    assert(blockSize >= 1 && "mosaic blocks are at least one pixel");
    const int n = std::max(blockSize, 1);
    Image& dest = image(destIndex);
    const Image& src = image(srcIndex);
    const int w = dest.width;
    // The source is read with the destination's width; rows it does not hold are left alone.
    const int h = w > 0 ? std::min(dest.height, src.pixelCount / w) : 0;
    uint32_t* out = dest.pixels;
    const uint32_t* in = src.pixels;

    // Most blocks are whole: their count's reciprocal is worked out once.
    const uint32_t wholeCount = n <= 16 ? static_cast<uint32_t>(n * n) : 0;
    const uint64_t wholeReciprocal = wholeCount != 0 ? reciprocal(wholeCount) : 0;

    for (int by = 0; by < h; by += n) {
        const int blockRows = std::min(n, h - by);
        for (int bx = 0; bx < w; bx += n) {
            const int blockColumns = std::min(n, w - bx);
            uint32_t red = 0, green = 0, blue = 0;
            const uint32_t count = static_cast<uint32_t>(blockRows * blockColumns);
            const uint32_t* row = in + by * w + bx;
            if (count <= 256) {
                // Red and blue summed together in one word, 16 bits each: 256 channels of at
                // most 255 never carry from blue into red.
                uint32_t redBlue = 0, greenShifted = 0;
                for (int y = 0; y < blockRows; ++y, row += w) {
                    for (int x = 0; x < blockColumns; ++x) {
                        redBlue += row[x] & 0x00FF00FF;
                        greenShifted += row[x] & 0x0000FF00;
                    }
                }
                const uint64_t m = count == wholeCount ? wholeReciprocal : reciprocal(count);
                const uint32_t colour = (divideSmall(redBlue >> 16, m) << 16) |
                                        (divideSmall(greenShifted >> 8, m) << 8) | divideSmall(redBlue & 0xFFFF, m);
                uint32_t* target = out + by * w + bx;
                for (int y = 0; y < blockRows; ++y, target += w)
                    std::fill(target, target + blockColumns, colour);
                continue;
            }
            {
                for (int y = 0; y < blockRows; ++y, row += w) {
                    for (int x = 0; x < blockColumns; ++x) {
                        red += (row[x] >> 16) & 0xFF;
                        green += (row[x] >> 8) & 0xFF;
                        blue += row[x] & 0xFF;
                    }
                }
            }
            const uint32_t colour = ((red / count) << 16) | ((green / count) << 8) | (blue / count);
            uint32_t* target = out + by * w + bx;
            for (int y = 0; y < blockRows; ++y, target += w)
                std::fill(target, target + blockColumns, colour);
        }
    }
}
