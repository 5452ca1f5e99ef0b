// ImageSet::drawSpriteScaled: an additive sprite stretched (or shrunk) by `grow` pixels in both
// directions, centred on where the unstretched sprite would sit.
//
// Source columns and rows follow float accumulators summed step by step, not products, so the
// sampled pixels match the look exactly. Red and blue are exchanged on the way. Positions are
// tested by linear index only: a sprite past the right edge continues on the next row.
#include "effects/sprite_columns.h"
#include "image/image_set.h"
#include "image/pixel_ops.h"

#include <cassert>
#include <cstdint>

void ImageSet::drawSpriteScaled(int destIndex, int spriteIndex, int x, int y, int grow, int intensity)
{
    assert(spriteIndex >= 0 && "a sprite is a list image");
    Image& dest = image(destIndex);
    const Image& sprite = image(spriteIndex);
    if (sprite.blendMode != BLEND_ADD)
        return;
    const int sourceWidth = sprite.width;
    const int sourceHeight = sprite.height;
    const float outWidth = float(sourceWidth + grow);
    const float outHeight = float(sourceHeight + grow);
    // Shrunk to nothing (or an unloaded sprite): nothing to draw and no step to divide out.
    if (sourceWidth <= 0 || sourceHeight <= 0 || outWidth <= 0.0f || outHeight <= 0.0f)
        return;
    const float stepX = float(sourceWidth) / outWidth;
    const float stepY = float(sourceHeight) / outHeight;
    const int offset = -int(grow * 0.5);
    if (intensity > 255)
        intensity = 255;

    const int64_t count = dest.pixelCount;
    // Every row walks the same float sum across its columns: the source column of each is
    // worked out once (for sprites up to the table's width) instead of once per row.
    constexpr int TABLE_COLUMNS = 2048;
    int columns[TABLE_COLUMNS];
    int tabled = 0;
    if (outWidth <= float(TABLE_COLUMNS)) {
        float accX = 0.0f;
        for (; float(tabled) < outWidth; ++tabled, accX += stepX) {
            const int sx = int(accX);
            columns[tabled] = sx >= sourceWidth ? sourceWidth - 1 : sx;
        }
    }
    const bool useTable = outWidth <= float(TABLE_COLUMNS);
    // The vector kernels only where the sprite's pixels cannot be among those being written.
    const bool apart =
        sprite.pixels + sprite.pixelCount <= dest.pixels || dest.pixels + dest.pixelCount <= sprite.pixels;
    const SpriteColumnKernels& kernels = apart ? spriteColumnKernels() : SCALAR_SPRITE_COLUMN_KERNELS;

    float accY = 0.0f;
    for (int i = 0; float(i) < outHeight; ++i, accY += stepY) {
        const int64_t rowStart = (int64_t(y) + offset + i) * dest.width + (int64_t(x) + offset);
        if (rowStart >= count)
            break;  // this row and every later one start past the last pixel
        if (rowStart + int64_t(outWidth) <= 0)
            continue;  // wholly before the first pixel
        int sy = int(accY);
        // A long float sum may creep onto the edge; the last row is the furthest it may read.
        if (sy >= sourceHeight)
            sy = sourceHeight - 1;
        const uint32_t* sourceRow = sprite.pixels + sy * sourceWidth;
        const int64_t room = count - rowStart;
        if (useTable) {
            // Columns before the first pixel are skipped, up to the last pixel.
            const int64_t first = rowStart < 0 ? -rowStart : 0;
            const int64_t end = room < tabled ? room : tabled;
            if (end > first)
                kernels.addLoweredColumns(dest.pixels + rowStart + first, sourceRow, columns + first,
                                          static_cast<int>(end - first), intensity);
            continue;
        }
        // accX also advances over columns that are not drawn, so the first drawn column
        // samples where the float sum has got to.
        float accX = 0.0f;
        int j = 0;
        for (; float(j) < outWidth && rowStart + j < 0; ++j)
            accX += stepX;
        // Columns from the first pixel on, up to the last pixel.
        for (; float(j) < outWidth && j < room; ++j, accX += stepX) {
            int sx = int(accX);
            if (sx >= sourceWidth)
                sx = sourceWidth - 1;
            uint32_t& d = dest.pixels[rowStart + j];
            d = addBytesSaturated(d, loweredSwapped(sourceRow[sx], intensity));
        }
    }
}
