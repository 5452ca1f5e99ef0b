// ImageSet::waterRipple: one step of a damped wave equation on a height field held in the low
// bytes of two images, and the texture seen through that surface: each pixel is displaced by
// the water's slope and lightened by its horizontal slope. The render shows the state that was
// newest on entry. The outermost rows and columns are neither stepped nor rendered.
#include "effects/water_surface.h"
#include "image/image_set.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

void ImageSet::waterRipple(int destIndex, int heightAIndex, int heightBIndex, int textureIndex, int shade)
{
    Image& dest = image(destIndex);
    Image& heightA = image(heightAIndex);
    Image& heightB = image(heightBIndex);
    const Image& texture = image(textureIndex);
    const int w = dest.width;
    const int h = dest.height;
    const int count = dest.pixelCount;
    assert(heightA.pixelCount >= count && heightB.pixelCount >= count && texture.pixelCount > 0 &&
           "the height fields and the texture match the destination's size");
    if (heightA.pixelCount < count || heightB.pixelCount < count || texture.pixelCount <= 0)
        return;

    // Exchange the contents (not the buffers, which other images may share): A becomes the
    // current state, B the previous one, which the step overwrites with the next.
    std::swap_ranges(heightA.pixels, heightA.pixels + count, heightB.pixels);
    // The vector passes need separate buffers (a shared one would feed a pass its own output)
    // and a width the 16-bit index arithmetic holds.
    const bool separate =
        heightA.pixels != heightB.pixels && dest.pixels != heightA.pixels && dest.pixels != texture.pixels;
    const WaterSurfaceKernels& passes = separate && w < 32768 ? waterSurfaceKernels() : SCALAR_WATER_SURFACE_KERNELS;
    passes.stepWaves(heightA.pixels, heightB.pixels, w, h);
    passes.renderSurface(heightA.pixels, texture.pixels, texture.pixelCount, dest.pixels, w, h, shade);
}
