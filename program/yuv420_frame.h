// The screen frame as planar Y'CbCr 4:2:0 (ffmpeg's yuv420p): what H.264 encodes, made here
// so the encoder reads it as it is instead of converting packed RGB itself.
//
// The matrix is BT.601 in the limited range (luma 16–235, chroma 16–240, as ffmpeg converts
// RGB by default), with 15-bit integer weights rounded once: black gives 16/128/128, white
// 235/128/128, every grey exactly 128 for both chroma planes. Each chroma sample is the plain
// mean of the 2 × 2 pixels it covers; the frame is an enlargement by two on even rows and
// columns, so a still picture's colours reach the encoder unblurred.
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes of one frame: a width × height luma plane, then the Cb and Cr planes of
// (width / 2) × (height / 2) each. width and height are even.
constexpr size_t yuv420FrameBytes(int width, int height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 3 / 2;
}

// One pixel's luma, and the chroma of the sums of R, G and B over four pixels.
uint8_t lumaOf(uint32_t pixel);
uint8_t blueDifferenceOfSums(int redSum, int greenSum, int blueSum);
uint8_t redDifferenceOfSums(int redSum, int greenSum, int blueSum);

// Converts width × height packed 0x00RRGGBB pixels (rows packed) into out, laid out as
// yuv420FrameBytes says.
void packFrameYuv420(const uint32_t* pixels, int width, int height, uint8_t* out);
