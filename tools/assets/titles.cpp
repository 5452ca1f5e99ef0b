// Typeset pictures with alpha: the "sablewind" wordmark, the short title lines, "no end" and
// the four credits pictures. Letters are set with FreeType, filled with a vertical colour
// ramp and wrapped in a soft glow; the glow is faint, so when a picture is faded by its alpha
// the halo goes first and the letters last.
#include "core/frame_geometry.h"
#include "tools/assets/draw.h"
#include "tools/assets/noise.h"
#include "tools/assets/pictures.h"

#include <algorithm>

namespace assets {

namespace {

// The text mask painted with its top-left at (x, y): a blurred halo, then the letters.
void paintText(Canvas& canvas, const Mask& text, int x, int y, const Ramp& fill, const Rgba& glow, int glowRadius)
{
    if (glowRadius > 0) {
        Mask halo = padMask(text, glowRadius * 2);
        blurMask(halo, glowRadius);
        for (float& v : halo.values)
            v = std::min(1.0f, v * 1.6f);
        paintMask(canvas, halo, x - glowRadius * 2, y - glowRadius * 2, glow);
    }
    for (int row = 0; row < text.height; ++row) {
        Rgba colour = fill.at(text.height > 1 ? row / static_cast<float>(text.height - 1) : 0.0f);
        for (int column = 0; column < text.width; ++column)
            if (canvas.contains(x + column, y + row) && text.at(column, row) > 0.0f)
                blendOver(canvas.at(x + column, y + row), colour, text.at(column, row));
    }
}

// A text mask no wider than maxWidth: the size shrinks until it fits.
Mask fittedText(const FontFace& font, const char* text, TextStyle style, int maxWidth)
{
    Mask mask = font.renderTight(text, style);
    while (mask.width > maxWidth && style.pixelSize > 8) {
        style.pixelSize -= 2;
        mask = font.renderTight(text, style);
    }
    return mask;
}

}  // namespace

Canvas makeWordmark(const AssetContext& context)
{
    TextStyle style{68, 0.86f, 3.0f};
    Mask text = fittedText(context.boldFont, "sablewind", style, 280);
    const int pad = 16;
    Canvas canvas(text.width + 2 * pad, text.height + 2 * pad + 10, Rgba{0, 0, 0, 0});
    Ramp fill{{{0.0f, hexColour(0xFFFFFF)},
               {0.45f, hexColour(0xBFEFFF)},
               {0.55f, hexColour(0x3AA8E0)},
               {1.0f, hexColour(0x1A3A8A)}}};
    paintText(canvas, text, pad, pad, fill, hexColour(0x40C0FF, 0.55f), 5);
    // An underline that fades out to both ends.
    float y = pad + text.height + 6.0f;
    for (int x = pad; x < canvas.width - pad; ++x) {
        float t = (x - pad) / static_cast<float>(canvas.width - 2 * pad);
        float fade = std::min(t, 1.0f - t) * 4.0f;
        blendOver(canvas.at(x, static_cast<int>(y)), hexColour(0xFF9A40), clamp01(fade));
    }
    return canvas;
}

Canvas makeTitleLine(const AssetContext& context, const char* text, uint32_t colour)
{
    TextStyle style{30, 0.9f, 1.5f};
    Mask mask = fittedText(context.boldFont, text, style, 296);
    const int pad = 10;
    Canvas canvas(mask.width + 2 * pad, mask.height + 2 * pad, Rgba{0, 0, 0, 0});
    Ramp fill{{{0.0f, hexColour(0xFFFFFF)},
               {0.6f, mix(hexColour(0xFFFFFF), hexColour(colour), 0.5f)},
               {1.0f, hexColour(colour)}}};
    paintText(canvas, mask, pad, pad, fill, hexColour(colour, 0.45f), 3);
    return canvas;
}

Canvas makeCredit(const AssetContext& context, int index)
{
    // The four pictures are on screen together, stacked in the right half of the frame (the
    // cylinder turns in the left half, out to column 150), each line right-aligned at 306.
    struct Credit {
        const char* label;
        const char* name;
        int top;
        uint32_t accent;
    };
    const Credit credits[4] = {
        {"code", "kestrel", 10, 0xFF9A40},
        {"graphics", "mothwing", 60, 0x40E0C0},
        {"music", "lowtide", 110, 0xC080FF},
        {nullptr, "thanks for watching", 166, 0xFFE080},
    };
    const Credit& credit = credits[index & 3];
    const int right = 306;
    Canvas canvas(FRAME_WIDTH, FRAME_HEIGHT, Rgba{0, 0, 0, 0});
    Ramp white{{{0.0f, hexColour(0xFFFFFF)}, {1.0f, hexColour(0xD8E4F0)}}};
    int y = credit.top;
    if (credit.label) {
        Mask label = context.regularFont.renderTight(credit.label, TextStyle{13, 1.0f, 2.0f});
        Ramp accent{{{0.0f, hexColour(credit.accent)}, {1.0f, hexColour(credit.accent)}}};
        paintText(canvas, label, right - label.width, y, accent, hexColour(credit.accent, 0.4f), 2);
        y += label.height + 4;
    }
    TextStyle nameStyle{credit.label ? 30 : 22, 0.88f, 1.0f};
    Mask name = fittedText(context.boldFont, credit.name, nameStyle, 150);
    paintText(canvas, name, right - name.width, y, white, hexColour(credit.accent, 0.5f), 4);
    return canvas;
}

}  // namespace assets
