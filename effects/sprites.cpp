// ImageSet::drawSprite: a list image drawn onto another image of the set by its own blend mode.
//
// Alpha and add clip to the destination rectangle; subtract tests only the linear pixel index,
// so a sprite that leaves the image at one side comes back at the other, one row up or down.
// Opaque and colour-keyed images are not sprites here and draw nothing (see blitAt).
#include "effects/sprites_clip.h"
#include "image/image_set.h"
#include "image/pixel_ops.h"

#include <algorithm>
#include <cassert>

namespace {

// lowered[b] = max(0, b + intensity − 255): a dimmer sprite loses its faint parts first.
struct LoweredBytes {
    uint32_t lowered[256];

    explicit LoweredBytes(int intensity)
    {
        if (intensity > 255)
            intensity = 255;
        for (int b = 0; b < 256; ++b) {
            int v = b + intensity - 255;
            lowered[b] = v < 0 ? 0u : uint32_t(v);
        }
    }

    uint32_t colourBytes(uint32_t s) const
    {
        return lowered[s & 0xFF] | (lowered[(s >> 8) & 0xFF] << 8) | (lowered[(s >> 16) & 0xFF] << 16);
    }
    uint32_t allBytes(uint32_t s) const { return colourBytes(s) | (lowered[s >> 24] << 24); }
};

void drawSpriteAlpha(Image& dest, const Image& sprite, int x, int y)
{
    ClippedRun rows = clipRun(y, sprite.height, dest.height);
    ClippedRun columns = clipRun(x, sprite.width, dest.width);
    if (rows.empty() || columns.empty())
        return;
    for (int j = rows.begin; j < rows.end; ++j) {
        const uint32_t* s = sprite.pixels + j * sprite.width + columns.begin;
        uint32_t* d = dest.pixels + (y + j) * dest.width + x + columns.begin;
        for (int i = columns.begin; i < columns.end; ++i, ++s, ++d) {
            uint32_t a = *s >> 24;
            // Weights sum to 255 and the shift divides by 256, so even alpha 0 darkens a little.
            *d = weightPixels(*d, 255 - a, *s, a);
        }
    }
}

void drawSpriteAdd(Image& dest, const Image& sprite, int x, int y, int intensity)
{
    ClippedRun rows = clipRun(y, sprite.height, dest.height);
    ClippedRun columns = clipRun(x, sprite.width, dest.width);
    if (rows.empty() || columns.empty())
        return;
    const int count = columns.end - columns.begin;
    if (intensity >= 255) {
        // Full intensity adds the sprite unchanged: no table look-ups.
        for (int j = rows.begin; j < rows.end; ++j) {
            const uint32_t* s = sprite.pixels + j * sprite.width + columns.begin;
            int d = (y + j) * dest.width + x + columns.begin;
            for (int k = 0; k < count; ++k)
                addPixelSaturated(dest.pixels, d + k, s[k]);
        }
        return;
    }
    LoweredBytes bytes(intensity);
    for (int j = rows.begin; j < rows.end; ++j) {
        const uint32_t* s = sprite.pixels + j * sprite.width + columns.begin;
        int d = (y + j) * dest.width + x + columns.begin;
        for (int k = 0; k < count; ++k)
            addPixelSaturated(dest.pixels, d + k, bytes.allBytes(s[k]));
    }
}

void drawSpriteSubtract(Image& dest, const Image& sprite, int x, int y, int intensity)
{
    LoweredBytes bytes(intensity);
    // A subtracted pixel changes only below the display's pixel count too (an image may be
    // larger); one clip to the smaller limit covers both tests.
    const int64_t limit = std::min<int64_t>(dest.pixelCount, DISPLAY_PIXEL_COUNT);
    for (int j = 0; j < sprite.height; ++j) {
        // Only the linear index is tested: columns past an edge wrap into the neighbouring row.
        int64_t rowStart = (int64_t(y) + j) * dest.width + x;
        ClippedRun run = clipRun(rowStart, sprite.width, limit);
        const uint32_t* s = sprite.pixels + j * sprite.width;
        for (int i = run.begin; i < run.end; ++i) {
            uint32_t& d = dest.pixels[rowStart + i];
            d = subtractBytesSaturated(d, bytes.colourBytes(s[i]));
        }
    }
}

}  // namespace

void ImageSet::drawSprite(int destIndex, int spriteIndex, int x, int y, int intensity)
{
    assert(spriteIndex >= 0 && "a sprite is a list image");
    Image& dest = image(destIndex);
    const Image& sprite = image(spriteIndex);
    switch (sprite.blendMode) {
    case BLEND_ALPHA: drawSpriteAlpha(dest, sprite, x, y); break;
    case BLEND_ADD: drawSpriteAdd(dest, sprite, x, y, intensity); break;
    case BLEND_SUBTRACT: drawSpriteSubtract(dest, sprite, x, y, intensity); break;
    default: break;
    }
}
