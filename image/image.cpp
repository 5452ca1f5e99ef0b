#include "image/image.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

// Every buffer handed out stays reachable from here until exit, so images may share buffers by
// plain pointer without any counting.
static std::vector<std::unique_ptr<uint32_t[]>>& pixelStore()
{
    static std::vector<std::unique_ptr<uint32_t[]>> store;
    return store;
}

static std::mutex storeLock;

uint32_t* allocatePixels(int count)
{
    std::unique_ptr<uint32_t[]> buffer(new uint32_t[count > 0 ? count : 1]());
    uint32_t* pixels = buffer.get();
    std::lock_guard<std::mutex> hold(storeLock);
    pixelStore().push_back(std::move(buffer));
    return pixels;
}

void releaseAllPixels()
{
    std::lock_guard<std::mutex> hold(storeLock);
    pixelStore().clear();
}

void Image::allocate(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    pixelCount = newWidth * newHeight;
    byteSize = pixelCount * 4;
    pixels = allocatePixels(pixelCount);
    refill();
    blendMode = BLEND_OPAQUE;
    palette = allocatePixels(256);
}

void Image::create(int newWidth, int newHeight, uint32_t colour)
{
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
