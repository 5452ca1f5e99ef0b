// Image: one rectangle of 32-bit pixels 0xAARRGGBB (blue in the low byte), rows packed with a
// stride of exactly the width.
//
// An Image is a plain record: copying it copies the pixel and palette pointers, so two records
// may show the same buffer (the frame loop hands finished frames around that way). Buffers come
// from the pixel store and are never released while the program runs, so a shared pointer can
// never dangle.
#pragma once
#include "image/pixel_store.h"

#include <cstdint>

enum BlendMode {
    BLEND_OPAQUE = 0,      // source pixels replace destination pixels
    BLEND_COLOUR_KEY = 1,  // black source pixels are skipped
    BLEND_ALPHA = 2,       // blended by the source's own top byte
    BLEND_ADD = 3,         // added with saturation
    BLEND_SUBTRACT = 4,    // subtracted with saturation
};

struct Image {
    uint32_t fillColour = 0;
    int32_t blendMode = BLEND_ALPHA;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pixelCount = 0;
    int32_t byteSize = 0;
    uint32_t* palette = nullptr;  // 256 entries, allocated with the pixels
    uint32_t* pixels = nullptr;

    // Sets the size, gets a buffer filled with fillColour, mode BLEND_OPAQUE, and a palette.
    void allocate(int width, int height);
    void create(int width, int height, uint32_t fillColour);
    void refill();
    void fill(uint32_t colour);
    void setBlendMode(int mode) { blendMode = mode; }

    // Whole-image operations on images of the same size, channel by channel (top byte 0):
    // where the source pixel is not 0, this = min(this + source, 255).
    void addMasked(const Image& source);
    // this = max(this − source, 0) for every pixel.
    void subtractImage(const Image& source);
};
