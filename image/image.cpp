/*
 * Gives an image its size and its buffers from the pixel store, and paints it in the remembered
 * fillColour.
 */
#include "image/image.h"

#include <algorithm>

void Image::allocate(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    pixelCount = newWidth * newHeight;
    byteSize = pixelCount * 4;
    pixels = allocatePixels(pixelCount);
    if (fillColour != 0)
        refill();  // already zero otherwise
    // A mode chosen before this call is lost.
    blendMode = BLEND_OPAQUE;
    palette = allocatePixels(256);
}

void Image::create(int newWidth, int newHeight, uint32_t colour)
{
    // Stored first because allocate paints with it.
    fillColour = colour;
    allocate(newWidth, newHeight);
}

void Image::refill()
{
    std::fill(pixels, pixels + pixelCount, fillColour);
}

void Image::fill(uint32_t colour)
{
    fillColour = colour;
    refill();
}
