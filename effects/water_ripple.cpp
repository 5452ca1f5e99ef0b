// ImageSet::waterRipple: one step of a damped wave equation on a height field held in the low
// bytes of two images, and the texture seen through that surface: each pixel is displaced by
// the water's slope and lightened by its horizontal slope. The render shows the state that was
// newest on entry. The outermost rows and columns are neither stepped nor rendered.
#include "image/image_set.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

inline int height(uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

inline int clampByte(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// newest ← neighbours' mean height × 2 − older height, damped by 0.99 (a float multiply,
// truncated); the field never goes below 0.
void stepWaves(const uint32_t* current, uint32_t* older, int w, int h)
{
    // The damping of each of the 256 possible heights, worked out once per step.
    uint8_t damped[256];
    for (int n = 0; n < 256; ++n)
        damped[n] = static_cast<uint8_t>(clampByte(static_cast<int>(static_cast<float>(n) * 0.99f)));
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* c = current + y * w;
        uint32_t* o = older + y * w;
        for (int x = 1; x < w - 1; ++x) {
            int n = (height(c[x - 1]) + height(c[x + 1]) + height(c[x + w]) + height(c[x - w])) / 2 -
                    height(o[x]);
            o[x] = damped[clampByte(n)];
        }
    }
}

void renderSurface(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest,
                   int w, int h, int shade)
{
    const int lastTexel = textureCount - 1;
    // Slopes are at most 255 and channels saturate, so any shade past ±256 draws the same as
    // ±256; holding it there keeps dx × shade from overflowing.
    shade = std::clamp(shade, -256, 256);
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* c = current + y * w;
        uint32_t* d = dest + y * w;
        for (int x = 1; x < w - 1; ++x) {
            // A negative slope displaces nothing; the limits are those of the 320 × 200 picture.
            const int dx = std::clamp(height(c[x - 1]) - height(c[x + 1]), 0, 319);
            const int dy = std::clamp(height(c[x - w]) - height(c[x + w]), 0, 199);
            // Past the right edge the sample runs on into the next row, as the linear index
            // gives; past the texture's last pixel it stays on that pixel.
            const int sample = std::min((x + dx) + (y + dy) * w, lastTexel);
            const uint32_t s = texture[sample];
            const int light = dx * shade;
            const int red = clampByte(static_cast<int>((s >> 16) & 0xFF) + light);
            const int green = clampByte(static_cast<int>((s >> 8) & 0xFF) + light);
            const int blue = clampByte(static_cast<int>(s & 0xFF) + light);
            d[x] = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
                   static_cast<uint32_t>(blue);
        }
    }
}

}  // namespace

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
    stepWaves(heightA.pixels, heightB.pixels, w, h);
    renderSurface(heightA.pixels, texture.pixels, texture.pixelCount, dest.pixels, w, h, shade);
}
