/*
 * Turns a line of text into pen positions and coverage pixels with FreeType. One private walk,
 * layout, loads and places the glyphs; measure hands it a visitor that gathers ink bounds, render
 * one that adds bitmaps to a mask, so both work from the same positions. renderTight runs the two
 * in turn, measuring first to size the mask. open must have succeeded before any of them, since
 * they use its face unchecked.
 */
#include "tools/assets/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace assets {

FontFace::~FontFace()
{
    // The face goes first because it belongs to the library. Either handle is still null if open
    // stopped before setting it.
    if (face_)
        FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontFace::open(const std::string& path, std::string* error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        *error = "FreeType could not start";
        return false;
    }
    // Stored before the font file is tried, so the destructor frees the library even when that
    // fails.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        *error = path + ": cannot open font file";
        return false;
    }
    face_ = face;
    return true;
}

// Calls visit(bitmap, left, top) for every rendered glyph, left/top relative to the pen start
// and the baseline (top counts upward), and returns the pen travel in whole pixels.
template <typename Visit> int FontFace::layout(const std::string& text, const TextStyle& style, Visit visit) const
{
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));
    // FreeType's matrix is 16.16 fixed point: condense 0.5 gives 32768 for x, while y stays at
    // 0x10000, which is 1.
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(style.condense * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    long pen = 0;  // 26.6
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
            // Kerning comes back without the transform, so it is condensed here; slot->advance
            // below already has it applied.
            pen += static_cast<long>(std::lround(kern.x * style.condense));
        }
        FT_Vector origin{pen & 63, 0};  // sub-pixel pen position through the transform
        FT_Set_Transform(face, &matrix, &origin);
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            FT_GlyphSlot slot = face->glyph;
            // A pen at 100 is one whole pixel plus 36/64: the fraction went into the outline
            // through origin, the whole pixel is added here.
            visit(slot->bitmap, static_cast<int>(pen >> 6) + slot->bitmap_left, slot->bitmap_top);
            pen += slot->advance.x + static_cast<long>(std::lround(style.tracking * 64.0f));
        }
        previous = index;
    }
    return static_cast<int>((pen + 63) >> 6);
}

TextExtent FontFace::measure(const std::string& text, const TextStyle& style) const
{
    TextExtent e;
    bool anyInk = false;
    e.advance = layout(text, style, [&](const FT_Bitmap& bitmap, int left, int top) {
        if (bitmap.width == 0 || bitmap.rows == 0)
            return;
        int right = left + static_cast<int>(bitmap.width);
        int bottom = static_cast<int>(bitmap.rows) - top;
        // The first inked glyph sets the bounds outright. Starting from the zeros would be wrong
        // for a lone hyphen, whose below is negative: 2 rows with top 6 give -4.
        if (!anyInk) {
            e.inkLeft = left;
            e.inkRight = right;
            e.above = top;
            e.below = bottom;
            anyInk = true;
        } else {
            e.inkLeft = std::min(e.inkLeft, left);
            e.inkRight = std::max(e.inkRight, right);
            e.above = std::max(e.above, top);
            e.below = std::max(e.below, bottom);
        }
    });
    return e;
}

Mask FontFace::render(const std::string& text, const TextStyle& style, int width, int height, int penX,
                      int baseline) const
{
    Mask mask(width, height);
    layout(text, style, [&](const FT_Bitmap& bitmap, int left, int top) {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            int y = baseline - top + static_cast<int>(row);
            if (y < 0 || y >= height)
                continue;
            // The row is made signed before the multiplication because FreeType's pitch can be
            // negative.
            const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                int x = penX + left + static_cast<int>(column);
                if (x < 0 || x >= width)
                    continue;
                float& m = mask.at(x, y);
                m = std::min(1.0f, m + source[column] / 255.0f);  // touching letters add up
            }
        }
    });
    return mask;
}

Mask FontFace::renderTight(const std::string& text, const TextStyle& style) const
{
    TextExtent e = measure(text, style);
    // Pen and baseline shift the ink to column 0 and row 0: ink from -2 to 30 gives width 32 and
    // pen 2. Text without ink still gets a 1x1 mask.
    return render(text, style, std::max(1, e.inkRight - e.inkLeft), std::max(1, e.above + e.below), -e.inkLeft,
                  e.above);
}

}  // namespace assets
