// The typewriter font: one picture per letter a..z ("61.png" .. "7a.png") and a blank space
// "0.png", white with alpha = coverage, set in a condensed bold face. The typewriter stands
// every glyph on the bottom of the line box, so all glyphs share one box height with the
// baseline at the same row; descenders then hang below the baseline as they should.
#include "tools/assets/pictures.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace assets {

namespace {

constexpr int BOX_LIMIT = 23;  // the line box, at most 24 rows; 23 like the original face size
const char* const LETTERS = "abcdefghijklmnopqrstuvwxyz";

// The largest size whose letters, ascenders and descenders together, fit the box.
TextStyle fittedStyle(const FontFace& font)
{
    TextStyle style{32, 0.7f, 0.0f};
    while (style.pixelSize > 8) {
        TextExtent e = font.measure(LETTERS, style);
        if (e.above + e.below <= BOX_LIMIT)
            break;
        --style.pixelSize;
    }
    return style;
}

Canvas glyphPicture(const Mask& coverage)
{
    Canvas canvas(coverage.width, coverage.height, Rgba{0, 0, 0, 0});
    for (int y = 0; y < coverage.height; ++y)
        for (int x = 0; x < coverage.width; ++x)
            if (coverage.at(x, y) > 0.0f)
                canvas.at(x, y) = Rgba{1, 1, 1, coverage.at(x, y)};
    return canvas;
}

}  // namespace

void writeGlyphs(const AssetContext& context)
{
    const FontFace& font = context.boldFont;
    TextStyle style = fittedStyle(font);
    TextExtent all = font.measure(LETTERS, style);
    const int height = all.above + all.below;
    const int baseline = all.above;
    const int spacing = 1;  // the typewriter sets glyphs edge to edge

    for (const char* letter = LETTERS; *letter; ++letter) {
        std::string text(1, *letter);
        TextExtent e = font.measure(text, style);
        int penX = std::max(0, -e.inkLeft);
        int width = std::max(penX + e.advance, penX + e.inkRight) + spacing;
        Mask coverage = font.render(text, style, width, height, penX, baseline);
        const PictureId id = PictureId(PICTURE_GLYPH_A + (*letter - 'a'));
        if (context.wants(pictureFile(id).path))
            savePicture(context, id, glyphPicture(coverage));
    }
    // The space: as wide as the face's space, nothing drawn.
    if (context.wants(pictureFile(PICTURE_GLYPH_SPACE).path)) {
        int width = std::max(4, font.measure(" ", style).advance + spacing);
        savePicture(context, PICTURE_GLYPH_SPACE, Canvas(width, height, Rgba{0, 0, 0, 0}));
    }
}

}  // namespace assets
