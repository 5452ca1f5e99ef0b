// Typesetting with FreeType: a line of text rendered into a coverage mask (anti-aliased
// edges), optionally condensed horizontally and with extra letter spacing.
#pragma once
#include "tools/assets/canvas.h"

#include <string>

namespace assets {

struct TextStyle {
    int pixelSize = 16;     // the font's em size in pixels
    float condense = 1.0f;  // horizontal scale of the letter shapes (0.8: 20 % narrower)
    float tracking = 0.0f;  // extra pixels after every letter
};

// How far ink reaches around the baseline, and how far the pen travels, for one text.
struct TextExtent {
    int above = 0;     // rows of ink above the baseline
    int below = 0;     // rows of ink below it
    int advance = 0;   // pen travel, rounded up, tracking included
    int inkLeft = 0;   // leftmost ink column relative to the pen start (may be negative)
    int inkRight = 0;  // one past the rightmost ink column
};

class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // False with a one-line reason when the file is missing or not a font.
    bool open(const std::string& path, std::string* error);

    TextExtent measure(const std::string& text, const TextStyle& style) const;

    // The text with its pen starting at column `penX` and its baseline on row `baseline` of
    // a mask `width` × `height`; ink outside the mask is cut.
    Mask render(const std::string& text, const TextStyle& style, int width, int height, int penX, int baseline) const;

    // The text in a mask that just holds its ink.
    Mask renderTight(const std::string& text, const TextStyle& style) const;

private:
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    template <typename Visit> int layout(const std::string& text, const TextStyle& style, Visit visit) const;
};

}  // namespace assets
