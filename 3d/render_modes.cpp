// The five drawers of a ScreenPolygon: points, wireframe, flat, textured (affine or
// perspective-correct) and sprites. They add nothing of their own: each fan triangle (or
// corner, or edge) becomes one call of a rasteriser, the line drawer or the sprite drawer.
//
// The rasterisers clip to a 320 × 200 working area whatever the image's real size, so a drawer
// whose image is too small for that area (or whose texture is smaller than the addressing
// reaches) draws nothing rather than writing or reading outside it.
#include "3d/object3d.h"
#include "core/frame_geometry.h"
#include "image/image_set.h"
#include "raster/line.h"
#include "raster/triangle_fill.h"

#include <cassert>

namespace {

constexpr int WORKING_HEIGHT = FRAME_HEIGHT;
constexpr int PERSPECTIVE_WIDTH = FRAME_WIDTH;
constexpr int PERSPECTIVE_TEXTURE_SIZE = 256 * 256;

bool isInside640x480(int x, int y)
{
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// The clipped fillers write rows 0..199 of `pitch` pixels.
bool holdsWorkingRows(const ImageSet& set, int slot)
{
    return set.width(slot) > 0 && int64_t(set.pixelCount(slot)) >= int64_t(set.width(slot)) * WORKING_HEIGHT;
}

// The affine mapper reads (u & 255) + (v & 255) × width.
bool holdsTextureTile(const ImageSet& set, int slot)
{
    return int64_t(set.pixelCount(slot)) >= 255 * int64_t(set.width(slot)) + 256;
}

}  // namespace

void ScreenPolygon::drawPoints(ImageSet& set, int targetSlot, uint32_t colour) const
{
    uint32_t* pixels = set.pixels(targetSlot);
    const int w = set.setWidth;
    const int h = set.setHeight;
    const int64_t limit = set.pixelCount(targetSlot);
    for (int j = 0; j + 2 < count; ++j) {
        const ScreenVertex* corner[3] = {&vertices[0], &vertices[j + 1], &vertices[j + 2]};
        for (const ScreenVertex* v : corner) {
            if (v->x < 0 || v->x >= w || v->y < 0 || v->y >= h)
                continue;
            const int64_t index = v->x + int64_t(v->y) * w;
            if (index < limit)
                pixels[index] = colour;
        }
    }
}

void ScreenPolygon::drawWireframe(uint32_t* canvasPixels, uint32_t colour) const
{
    // Ends are tested against the display's 640 × 480; the line drawer clips to the canvas.
    for (int i = 0; i + 1 < count; ++i) {
        const ScreenVertex& a = vertices[i];
        const ScreenVertex& b = vertices[i + 1];
        if (isInside640x480(a.x, a.y) && isInside640x480(b.x, b.y))
            drawLine(canvasPixels, a.x, a.y, b.x, b.y, colour);
    }
    if (count < 1)
        return;
    const ScreenVertex& last = vertices[count - 1];
    const ScreenVertex& first = vertices[0];
    if (isInside640x480(last.x, last.y) && isInside640x480(first.x, first.y))
        drawLine(canvasPixels, last.x, last.y, first.x, first.y, colour);
}

void ScreenPolygon::drawFlat(ImageSet& set, int targetSlot, uint32_t colour) const
{
    if (!holdsWorkingRows(set, targetSlot))
        return;
    uint32_t* pixels = set.pixels(targetSlot);
    const int pitch = set.width(targetSlot);
    for (int j = 0; j + 2 < count; ++j) {
        const ScreenVertex& v0 = vertices[0];
        const ScreenVertex& v1 = vertices[j + 1];
        const ScreenVertex& v2 = vertices[j + 2];
        fillTriangleFlat(pixels, pitch, v0.x, v0.y, v1.x, v1.y, v2.x, v2.y, colour);
    }
}

void ScreenPolygon::drawTextured(ImageSet& set, int targetSlot, int textureSlot) const
{
    uint32_t* destination = set.pixels(targetSlot);
    const uint32_t* texture = set.pixels(textureSlot);
    if (perspective == 0) {
        if (!holdsWorkingRows(set, targetSlot) || !holdsTextureTile(set, textureSlot))
            return;
        const int destinationWidth = set.width(targetSlot);
        const int textureWidth = set.width(textureSlot);
        for (int j = 0; j + 2 < count; ++j) {
            const ScreenVertex& v0 = vertices[0];
            const ScreenVertex& v1 = vertices[j + 1];
            const ScreenVertex& v2 = vertices[j + 2];
            fillTriangleTextured(destination, destinationWidth, v0.x, v0.y, v0.u, v0.v, v1.x, v1.y, v1.u, v1.v, v2.x,
                                 v2.y, v2.u, v2.v, texture, textureWidth);
        }
        return;
    }
    // The perspective mapper always writes 320-pixel rows and reads a 256 × 256 texture.
    if (set.pixelCount(targetSlot) < PERSPECTIVE_WIDTH * WORKING_HEIGHT ||
        set.pixelCount(textureSlot) < PERSPECTIVE_TEXTURE_SIZE)
        return;
    for (int j = 0; j + 2 < count; ++j) {
        const ScreenVertex& v0 = vertices[0];
        const ScreenVertex& v1 = vertices[j + 1];
        const ScreenVertex& v2 = vertices[j + 2];
        fillTrianglePerspective(destination, float(v0.x), float(v0.y), float(v0.z), float(v1.x), float(v1.y),
                                float(v1.z), float(v2.x), float(v2.y), float(v2.z), float(v0.u), float(v0.v),
                                float(v1.u), float(v1.v), float(v2.u), float(v2.v), texture);
    }
}

void ScreenPolygon::drawSprites(ImageSet& set, int targetSlot, int spriteSlot, int level) const
{
    const int halfWidth = set.width(spriteSlot) / 2;
    const int halfHeight = set.height(spriteSlot) / 2;
    for (int j = 0; j + 2 < count; ++j) {
        const ScreenVertex* corner[3] = {&vertices[0], &vertices[j + 1], &vertices[j + 2]};
        for (const ScreenVertex* v : corner)
            set.drawSprite(targetSlot, spriteSlot, v->x - halfWidth, v->y - halfHeight, level);
    }
}
