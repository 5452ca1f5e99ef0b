#include "image/image.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <memory>
#include <mutex>
#include <vector>

struct FreePixels {
    void operator()(uint32_t* pixels) const { std::free(pixels); }
};
using PixelBuffer = std::unique_ptr<uint32_t, FreePixels>;

// Every buffer handed out stays reachable from here until exit, so images may share buffers by
// plain pointer without any counting.
static std::vector<PixelBuffer>& pixelStore()
{
    static std::vector<PixelBuffer> store;
    return store;
}

static std::mutex storeLock;

uint32_t* allocatePixels(int count)
{
    // calloc: large buffers come straight from the system already zero, so start-up does not
    // write (and fault in) every page of every picture before the first frame needs it.
    PixelBuffer buffer(static_cast<uint32_t*>(std::calloc(count > 0 ? static_cast<size_t>(count) : 1, 4)));
    if (!buffer)
        throw std::bad_alloc();
    uint32_t* pixels = buffer.get();
    std::lock_guard<std::mutex> hold(storeLock);
    pixelStore().push_back(std::move(buffer));
    return pixels;
}

void releasePixels(const uint32_t* pixels)
{
    if (pixels == nullptr)
        return;
    std::lock_guard<std::mutex> hold(storeLock);
    std::vector<PixelBuffer>& store = pixelStore();
    // The buffer given back is nearly always one of the last handed out.
    for (size_t i = store.size(); i-- > 0;) {
        if (store[i].get() == pixels) {
            store.erase(store.begin() + std::ptrdiff_t(i));
            return;
        }
    }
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
    if (fillColour != 0)
        refill();  // already zero otherwise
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
