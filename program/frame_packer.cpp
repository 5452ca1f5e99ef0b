/*
 * Packs one frame into the bytes an export wants. The constructor works out the tables that follow
 * from the layout, and pack then picks a path: the screen converted as it is, or the picture
 * scaled as pixels or as yuv420p. Both scaled paths map an output line to a picture row, or to −1
 * in a bar, and copy the line above when the row repeats. The scratch rows are members that pack
 * overwrites, so calls on one packer must not overlap.
 */
#include "program/frame_packer.h"

#include "core/frame_geometry.h"
#include "core/row_converter.h"
#include "scaling/picture_scaling_kernels.h"
#include "program/yuv420_frame.h"

#include <cstring>

namespace {

// The picture column or row under frame column or row `at`, or −1 in a bar.
int pictureIndexAt(int at, int start, int scale, int pictureLength)
{
    // With start 160, scale 5 and length 320, columns 160 to 164 give 0, 1759 gives 319, and 1760
    // is already a bar.
    if (at < start || at >= start + pictureLength * scale)
        return -1;
    return (at - start) / scale;
}

}  // namespace

size_t packedFrameBytes(FramePacking packing, int width, int height)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    switch (packing) {
    case PACK_RGB24: return pixels * 3;
    case PACK_YUV420P: return yuv420FrameBytes(width, height);
    case PACK_BGR0: return pixels * 4;
    }
    return 0;
}

FramePacker::FramePacker(FramePacking packing, const FrameLayout& layout) : packing_(packing), layout_(layout)
{
    if (layout_.screenAsShown)
        return;
    line_.assign(static_cast<size_t>(layout_.width), 0);
    const int pictureWidth = FRAME_WIDTH * layout_.scale;
    // The first and last entries are the bars and keep this black; packing rewrites the 320
    // between them. With a width of 1920, left 160 and scale 5, the widths add up to 160 + 1600 +
    // 160.
    lumaValues_.assign(FRAME_WIDTH + 2, lumaOf(0));
    lumaWidths_.assign(FRAME_WIDTH + 2, static_cast<uint16_t>(layout_.scale));
    lumaWidths_.front() = static_cast<uint16_t>(layout_.left);
    lumaWidths_.back() = static_cast<uint16_t>(layout_.width - layout_.left - pictureWidth);
    // One chroma sample covers two frame columns. With left 160 and scale 5, the samples at
    // columns 160 and 162 lie in picture column 0, 164 straddles 0 and 1, and 166 and 168 lie in
    // 1: runs of 2, 1 and 2.
    for (int column = 0; column < layout_.width / 2; ++column) {
        const int left = pictureIndexAt(2 * column, layout_.left, layout_.scale, FRAME_WIDTH);
        const int right = pictureIndexAt(2 * column + 1, layout_.left, layout_.scale, FRAME_WIDTH);
        if (!runWidths_.empty() && runLeft_.back() == left && runRight_.back() == right) {
            ++runWidths_.back();
            continue;
        }
        runLeft_.push_back(left);
        runRight_.push_back(right);
        runWidths_.push_back(1);
    }
    blueValues_.resize(runWidths_.size());
    redValues_.resize(runWidths_.size());
}

size_t FramePacker::frameBytes() const
{
    return packedFrameBytes(packing_, layout_.width, layout_.height);
}

int FramePacker::pictureRowOfLine(int y) const
{
    return pictureIndexAt(y, layout_.top, layout_.scale, FRAME_HEIGHT);
}

void FramePacker::pack(const uint32_t* picture, const uint32_t* screen, uint8_t* out)
{
    if (layout_.screenAsShown) {
        if (packing_ == PACK_YUV420P)
            packFrameYuv420(screen, SCREEN_WIDTH, SCREEN_HEIGHT, out);
        else if (packing_ == PACK_RGB24)
            packRow24Swapped(screen, out, SCREEN_PIXEL_COUNT);
        else
            std::memcpy(out, screen, SCREEN_PIXEL_COUNT * sizeof(uint32_t));
        return;
    }
    if (packing_ == PACK_YUV420P)
        packScaledYuv420(picture, out);
    else
        packScaledPixels(picture, out);
}

void FramePacker::packScaledPixels(const uint32_t* picture, uint8_t* out)
{
    const PictureScalingKernels& kernels = pictureScalingKernels();
    const size_t lineBytes = static_cast<size_t>(layout_.width) * (packing_ == PACK_RGB24 ? 3 : 4);
    // −1 equals no picture row, so the copy below cannot be chosen on the first line, which has
    // none above it.
    int previous = -1;
    for (int y = 0; y < layout_.height; ++y, out += lineBytes) {
        const int source = pictureRowOfLine(y);
        if (source < 0) {
            std::memset(out, 0, lineBytes);  // black in both packings
        } else if (source == previous) {
            std::memcpy(out, out - lineBytes, lineBytes);
        } else {
            // Writes the picture's span alone; the bars at both ends of line_ stay zero from the
            // constructor.
            kernels.widenWords(picture + source * FRAME_WIDTH, FRAME_WIDTH, layout_.scale, line_.data() + layout_.left);
            if (packing_ == PACK_RGB24)
                packRow24Swapped(line_.data(), out, layout_.width);
            else
                std::memcpy(out, line_.data(), lineBytes);
        }
        previous = source;
    }
}

void FramePacker::packScaledYuv420(const uint32_t* picture, uint8_t* out)
{
    const PictureScalingKernels& kernels = pictureScalingKernels();
    const size_t width = static_cast<size_t>(layout_.width);
    uint8_t* line = out;
    int previous = -1;
    for (int y = 0; y < layout_.height; ++y, line += width) {
        const int source = pictureRowOfLine(y);
        if (source < 0) {
            std::memset(line, lumaOf(0), width);
        } else if (source == previous) {
            std::memcpy(line, line - width, width);
        } else {
            const uint32_t* pixel = picture + source * FRAME_WIDTH;
            for (int x = 1; x <= FRAME_WIDTH; ++x)
                lumaValues_[static_cast<size_t>(x)] = lumaOf(*pixel++);
            kernels.expandBytes(lumaValues_.data(), lumaWidths_.data(), FRAME_WIDTH + 2, line);
        }
        previous = source;
    }

    const size_t chromaWidth = width / 2;
    // The blue plane follows the luma and the red follows the blue. At 1920 × 1080 that is 2073600
    // bytes of luma, then 960 × 540 = 518400 for each.
    const size_t chromaPlane = chromaWidth * static_cast<size_t>(layout_.height / 2);
    uint8_t* blue = out + width * static_cast<size_t>(layout_.height);
    uint8_t* red = blue + chromaPlane;
    const int runs = static_cast<int>(runWidths_.size());
    // −2 rather than −1, because a block row wholly in the top bar has −1 for both lines and would
    // otherwise copy from before the plane.
    int previousTop = -2, previousBottom = -2;
    for (int row = 0; row < layout_.height / 2; ++row, blue += chromaWidth, red += chromaWidth) {
        const int top = pictureRowOfLine(2 * row), bottom = pictureRowOfLine(2 * row + 1);
        if (top == previousTop && bottom == previousBottom) {
            std::memcpy(blue, blue - chromaWidth, chromaWidth);
            std::memcpy(red, red - chromaWidth, chromaWidth);
            continue;
        }
        previousTop = top;
        previousBottom = bottom;
        const uint32_t* topRow = top < 0 ? nullptr : picture + top * FRAME_WIDTH;
        const uint32_t* bottomRow = bottom < 0 ? nullptr : picture + bottom * FRAME_WIDTH;
        for (int r = 0; r < runs; ++r) {
            // The four pixels of a 2 × 2 block; a bar's pixels are black and add nothing.
            int redSum = 0, greenSum = 0, blueSum = 0;
            for (const uint32_t* pictureRow : {topRow, bottomRow}) {
                if (!pictureRow)
                    continue;
                // Left and right may be the same column, and top and bottom the same row; a pixel
                // filling the block is then added four times, which keeps the sums those of four
                // pixels.
                for (int column : {runLeft_[static_cast<size_t>(r)], runRight_[static_cast<size_t>(r)]}) {
                    if (column < 0)
                        continue;
                    const uint32_t p = pictureRow[column];
                    redSum += static_cast<int>((p >> 16) & 0xff);
                    greenSum += static_cast<int>((p >> 8) & 0xff);
                    blueSum += static_cast<int>(p & 0xff);
                }
            }
            blueValues_[static_cast<size_t>(r)] = blueDifferenceOfSums(redSum, greenSum, blueSum);
            redValues_[static_cast<size_t>(r)] = redDifferenceOfSums(redSum, greenSum, blueSum);
        }
        kernels.expandBytes(blueValues_.data(), runWidths_.data(), runs, blue);
        kernels.expandBytes(redValues_.data(), runWidths_.data(), runs, red);
    }
}
