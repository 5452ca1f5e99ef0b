// Turns a rendered 640 × 480 screen into the bytes of one exported frame: R, G, B; planar
// yuv420p; or the pixel words as they are (B, G, R, 0 in memory), at the size and layout of
// program/export_size.h.
//
// The screen as shown is packed as it is. Any other layout starts from the 320 × 200 picture
// the screen was enlarged from, scaled with the kernels of
// scaling/picture_scaling_kernels.h. Scaled yuv420p is made without a scaled RGB frame: the luma
// of each picture pixel is computed once and replicated, each chroma sample from the (at most
// four) picture pixels under its 2 × 2 block, and a row equal to the one above is copied. The
// bytes are those packFrameYuv420 gives for the scaled RGB frame.
//
// Tables depend only on the layout and are made once; pack allocates nothing. One packer is
// used by one thread at a time.
#pragma once
#include "program/export_size.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum FramePacking {
    PACK_RGB24,    // rows of width × 3 bytes R, G, B
    PACK_YUV420P,  // as program/yuv420_frame.h lays it out
    PACK_BGR0,     // the 32-bit pixels themselves: ffmpeg's bgr0, or 0rgb on a big-endian host
};

class FramePacker {
public:
    FramePacker(FramePacking packing, const FrameLayout& layout);

    size_t frameBytes() const;
    const FrameLayout& layout() const { return layout_; }
    // picture: the 320 × 200 frame; screen: the 640 × 480 screen it was enlarged into.
    void pack(const uint32_t* picture, const uint32_t* screen, uint8_t* out);

private:
    void packScaledYuv420(const uint32_t* picture, uint8_t* out);
    void packScaledPixels(const uint32_t* picture, uint8_t* out);
    int pictureRowOfLine(int y) const;

    FramePacking packing_;
    FrameLayout layout_;
    std::vector<uint32_t> line_;  // one scaled row, its bars black
    // Luma of a row: the left bar, every picture pixel scale times, the right bar.
    std::vector<uint8_t> lumaValues_;
    std::vector<uint16_t> lumaWidths_;
    // Chroma of a row: runs of samples over the same picture columns (−1: a bar).
    std::vector<int> runLeft_, runRight_;
    std::vector<uint16_t> runWidths_;
    std::vector<uint8_t> blueValues_, redValues_;
};

// Bytes of one frame of width × height in a packing.
size_t packedFrameBytes(FramePacking packing, int width, int height);
