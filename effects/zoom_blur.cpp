// ImageSet::zoomBlur: an in-place radial smear toward the image's centre. Each pixel is averaged
// with a sample nearer the centre; rows and columns are visited outward from the centre, so most
// samples were already smeared in this call and colours drag outward in streaks.
#include "image/image_set.h"

#include <cstdint>

namespace {

// (a + b) >> 1 per colour channel without carries between channels; top byte 0.
inline uint32_t averagePixels(uint32_t a, uint32_t b)
{
    return ((a & 0xFEFEFEu) >> 1) + ((b & 0xFEFEFEu) >> 1) + (a & b & 0x010101u);
}

}  // namespace

void ImageSet::zoomBlur(int index, float factor)
{
    // A factor outside 0 .. 1 would sample beyond the image: hold it to that range.
    if (!(factor > 0.0f))
        factor = 0.0f;
    if (factor > 1.0f)
        factor = 1.0f;
    const double f = factor;

    Image& target = image(index);
    uint32_t* p = target.pixels;
    const int w = target.width;
    const int h = target.height;
    const int cx = w / 2;
    const int cy = h / 2;

    // A column's x offset is the same in every row: worked out once (for images up to the
    // table's width; wider ones work it out per pixel).
    constexpr int TABLE_COLUMNS = 2048;
    int columnOffsets[TABLE_COLUMNS];
    const bool tabled = w - 1 - cx <= TABLE_COLUMNS;
    if (tabled)
        for (int x = cx; x <= w - 2; ++x)
            columnOffsets[x - cx] = static_cast<int>((x - (cx - 1)) * f);

    for (int y = cy - 1; y >= 1; --y) {
        const int dy = static_cast<int>((y - cy) * f);
        const int sy = y - dy;
        const int syMirror = (h - 1) - sy;
        // Row starts of the pixel's row, its mirror row and the two sample rows.
        uint32_t* upper = p + y * w;
        uint32_t* lower = p + (h - 1 - y) * w;
        const uint32_t* sampleUpper = p + sy * w;
        const uint32_t* sampleLower = p + syMirror * w;
        for (int x = cx; x <= w - 2; ++x) {
            // The x offset is measured from cx - 1, the y offset from cy.
            const int dx = tabled ? columnOffsets[x - cx] : static_cast<int>((x - (cx - 1)) * f);
            const int sx = x - dx;
            const int sxMirror = (w - 1 - x) + dx;
            const int xMirror = w - 1 - x;
            upper[x] = averagePixels(upper[x], sampleUpper[sx]);
            upper[xMirror] = averagePixels(upper[xMirror], sampleUpper[sxMirror]);
            lower[xMirror] = averagePixels(lower[xMirror], sampleLower[sxMirror]);
            lower[x] = averagePixels(lower[x], sampleLower[sx]);
        }
    }
}
