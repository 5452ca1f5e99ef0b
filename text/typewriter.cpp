// ImageSet::typeTextLines: the lines of a set typed one after another behind a blinking cursor.
//
// The caller's tick sets the pace (one character per tick); a complete line stays for
// holdSeconds of demo time and is then replaced by the next one, typed from empty. Glyphs are
// copied whole with blitAt, bottom-aligned on the font's maxImageHeight, without spacing.
#include "text/typewriter.h"

#include "core/demo_time.h"
#include "image/image_set.h"

#include <cmath>
#include <cstdint>

namespace {

TypewriterState typewriter;

constexpr int CURSOR_WIDTH = 7;
constexpr uint32_t CURSOR_COLOUR = 0xFFFFFFFFu;

}  // namespace

const TypewriterState& typewriterState()
{
    return typewriter;
}

void resetTypewriter()
{
    typewriter = TypewriterState();
}

int glyphIndex(char code, int glyphCount)
{
    const int signedCode = static_cast<signed char>(code);
    const int index = signedCode >= 0x61 ? signedCode - 0x60 : 0;
    return index < glyphCount ? index : 0;
}

void ImageSet::typeTextLines(int destIndex, int lastLine, int tick, float firstTick, float holdSeconds)
{
    if (!typewriter.started) {
        typewriter.started = true;
        typewriter.lineStartTick = static_cast<int32_t>(firstTick);
    }
    const TextLine* line = textLine(typewriter.currentLine);
    if (!line)
        return;  // asked for more lines than the set has: nothing to type or to place a cursor at

    const int length = line->length();
    int64_t shown = int64_t(tick) - typewriter.lineStartTick;
    if (shown >= length) {
        shown = length;
        if (!typewriter.lineDoneRecorded) {
            typewriter.lineDoneTime = demoTime;
            typewriter.lineDoneRecorded = true;
        }
        if (typewriter.lineDoneTime + holdSeconds <= demoTime) {
            typewriter.lineStartTick = tick;
            if (typewriter.currentLine < lastLine) {
                typewriter.lineDoneRecorded = false;
                typewriter.currentLine += 1;
            }
        }
        // This call still draws the line fetched above; the next one starts the new line.
    }

    int advance = 0;
    if (imageCount > 0) {
        const char* text = line->text();
        for (int64_t k = 0; k < shown; ++k) {
            const int glyph = glyphIndex(text[k], imageCount);
            blitAt(destIndex, glyph, line->x + advance, line->y + maxImageHeight - height(glyph));
            advance += width(glyph);
        }
    }

    // Visible in the second half of every half second.
    if (std::fmod(double(demoTime), 0.5) >= 0.25)
        addRect(destIndex, line->x + advance, line->y, CURSOR_WIDTH, maxImageHeight, CURSOR_COLOUR);
}
