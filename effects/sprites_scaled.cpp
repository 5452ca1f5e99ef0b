// ImageSet::drawSpriteScaled: an additive sprite stretched (or shrunk) by `grow` pixels in both
// directions, centred on where the unstretched sprite would sit.
//
// Source columns and rows follow float accumulators summed step by step, not products, so the
// sampled pixels match the look exactly. Red and blue are exchanged on the way. Positions are
// tested by linear index only: a sprite past the right edge continues on the next row.
#include "core/cpu_features.h"
#include "image/image_set.h"
#include "image/pixel_ops.h"

#include <cassert>
#include <cstdint>
#ifdef SABLEWIND_HAS_SSE2
#include <emmintrin.h>
#endif

namespace {

inline int lowered(int byte, int intensity)
{
    int v = byte + intensity - 255;
    return v < 0 ? 0 : v;
}

}  // namespace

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
    // Four columns at once where the sprite's pixels cannot be among those being written: the
    // lowering is a saturating byte subtraction of 255 − intensity, the sum a saturating add.
#ifdef SABLEWIND_HAS_SSE2
    const bool apart = sprite.pixels + sprite.pixelCount <= dest.pixels || dest.pixels + dest.pixelCount <= sprite.pixels;
    const __m128i lowering = _mm_set1_epi8(static_cast<char>(intensity <= 0 ? 255 : 255 - intensity));
    const __m128i lowByte = _mm_set1_epi32(0xFF), middleByte = _mm_set1_epi32(0xFF00);
#endif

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
            int64_t j = first;
#ifdef SABLEWIND_HAS_SSE2
            if (apart) {
                for (; j + 4 <= end; j += 4) {
                    const __m128i source = _mm_setr_epi32(
                        static_cast<int>(sourceRow[columns[j]]), static_cast<int>(sourceRow[columns[j + 1]]),
                        static_cast<int>(sourceRow[columns[j + 2]]), static_cast<int>(sourceRow[columns[j + 3]]));
                    const __m128i lowered = _mm_subs_epu8(source, lowering);
                    // Red and blue exchanged, the top byte cleared.
                    const __m128i swapped =
                        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(lowered, lowByte), 16),
                                                  _mm_and_si128(lowered, middleByte)),
                                     _mm_and_si128(_mm_srli_epi32(lowered, 16), lowByte));
                    __m128i* d = reinterpret_cast<__m128i*>(dest.pixels + rowStart + j);
                    _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), swapped));
                }
            }
#endif
            for (; j < end; ++j) {
                const uint32_t s = sourceRow[columns[j]];
                const uint32_t red = uint32_t(lowered(int(s & 0xFF), intensity));
                const uint32_t green = uint32_t(lowered(int((s >> 8) & 0xFF), intensity));
                const uint32_t blue = uint32_t(lowered(int((s >> 16) & 0xFF), intensity));
                uint32_t& d = dest.pixels[rowStart + j];
                d = addBytesSaturated(d, (red << 16) | (green << 8) | blue);
            }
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
            const uint32_t s = sourceRow[sx];
            const uint32_t red = uint32_t(lowered(int(s & 0xFF), intensity));
            const uint32_t green = uint32_t(lowered(int((s >> 8) & 0xFF), intensity));
            const uint32_t blue = uint32_t(lowered(int((s >> 16) & 0xFF), intensity));
            uint32_t& d = dest.pixels[rowStart + j];
            d = addBytesSaturated(d, (red << 16) | (green << 8) | blue);
        }
    }
}
