// typeTextLines: typing pace, holds and line changes, seeks, the blinking cursor and glyph choice.
#include "text/typewriter.h"

#include "core/demo_time.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A four-glyph font on a 64 × 32 canvas. Each glyph is a solid block of its own colour:
//   0 (space and everything else)  3 × 6    'a'  4 × 8    'b'  2 × 10    'c'  5 × 12
// The font's line height ignores the last glyph, so it is 10 and 'c' stands 2 pixels above it.
struct Glyph {
    int width, height;
    uint32_t colour;
};
const Glyph kGlyphs[] = {{3, 6, 0x11000011u}, {4, 8, 0x22000022u}, {2, 10, 0x33000033u}, {5, 12, 0x44000044u}};
const int kWidth = 64;
const int kHeight = 32;
const int kLineHeight = 10;
const uint32_t kCursor = 0xFFFFFFFFu;

// The canvas a test expects, drawn by hand from glyph and cursor boxes.
struct ExpectedCanvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0u);

    void box(int x, int y, int width, int height, uint32_t colour)
    {
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
                if (x + i >= 0 && x + i < kWidth && y + j >= 0 && y + j < kHeight)
                    pixels[(y + j) * kWidth + x + i] = colour;
    }
    // Glyphs in order from the line's left edge, bottom-aligned on the line height; returns the
    // advance, where the cursor goes.
    int glyphs(int x, int y, std::initializer_list<int> indices)
    {
        int advance = 0;
        for (int g : indices) {
            const Glyph& glyph = kGlyphs[g];
            box(x + advance, y + kLineHeight - glyph.height, glyph.width, glyph.height, glyph.colour);
            advance += glyph.width;
        }
        return advance;
    }
    void cursor(int x, int y) { box(x, y, 7, kLineHeight, kCursor); }
};

class TypewriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetTypewriter();
        font.setup(kWidth, kHeight, 0);
        for (const Glyph& g : kGlyphs)
            font.addBlank(g.width, g.height, g.colour);
        font.computeMaxHeight();
    }
    void TearDown() override
    {
        resetTypewriter();
        demoTime = 0.0f;
    }

    // One frame as the greetings scene draws it: a cleared canvas, then the typewriter.
    std::vector<uint32_t> frame(int tick, float time, int lastLine)
    {
        demoTime = time;
        font.fill(-1, 0);
        font.typeTextLines(-1, lastLine, tick, 0.0f, 0.25f);
        return std::vector<uint32_t>(font.pixels(-1), font.pixels(-1) + kWidth * kHeight);
    }

    ImageSet font;
};

// Times are chosen exact in binary; the cursor shows when time mod 0.5 ≥ 0.25.
TEST_F(TypewriterTest, EnteringLateCompletesTheFirstLineThenHoldsAndMovesOn)
{
    font.addTextLine("ab", 2, 3);
    font.addTextLine("c", 10, 12);
    font.addTextLine("", 5, 5);
    ASSERT_EQ(font.maxImageHeight, kLineHeight);

    ExpectedCanvas lineAB;
    const int afterAB = lineAB.glyphs(2, 3, {1, 2});
    // First call at tick 50: line 0 is complete at once. No cursor at a whole second.
    EXPECT_EQ(frame(50, 10.0f, 2), lineAB.pixels);
    EXPECT_EQ(frame(51, 10.125f, 2), lineAB.pixels);

    // The hold of 0.25 s is over: this frame still shows line 0, now with the cursor.
    ExpectedCanvas lineABCursor = lineAB;
    lineABCursor.cursor(2 + afterAB, 3);
    EXPECT_EQ(frame(53, 10.25f, 2), lineABCursor.pixels);
    EXPECT_EQ(typewriterState().currentLine, 1);

    // Line 1 starts empty at the tick at which the hold ran out.
    ExpectedCanvas emptyC;
    emptyC.cursor(10, 12);
    EXPECT_EQ(frame(53, 10.375f, 2), emptyC.pixels);

    // One tick later its one glyph is typed, 2 pixels taller than the line.
    ExpectedCanvas lineC;
    const int afterC = lineC.glyphs(10, 12, {3});
    EXPECT_EQ(frame(54, 10.5f, 2), lineC.pixels);
    ExpectedCanvas lineCCursor = lineC;
    lineCCursor.cursor(10 + afterC, 12);
    EXPECT_EQ(frame(60, 10.75f, 2), lineCCursor.pixels);
    EXPECT_EQ(typewriterState().currentLine, 2);

    // The last line is empty; its cursor keeps blinking there however long the scene runs.
    ExpectedCanvas lastCursor;
    lastCursor.cursor(5, 5);
    EXPECT_EQ(frame(60, 10.875f, 2), lastCursor.pixels);
    EXPECT_EQ(frame(200, 30.25f, 2), lastCursor.pixels);
    EXPECT_EQ(frame(300, 40.0f, 2), ExpectedCanvas().pixels);
    EXPECT_EQ(frame(301, 40.3f, 2), lastCursor.pixels);
    EXPECT_EQ(typewriterState().currentLine, 2);
}

TEST_F(TypewriterTest, TypesOneCharacterPerTickFromTheFirstTick)
{
    font.addTextLine("abc", 1, 1);
    // firstTick 0: tick 0 shows nothing, tick 2 two glyphs.
    EXPECT_EQ(frame(0, 5.0f, 0), ExpectedCanvas().pixels);
    ExpectedCanvas two;
    two.glyphs(1, 1, {1, 2});
    EXPECT_EQ(frame(2, 5.125f, 0), two.pixels);
}

TEST_F(TypewriterTest, BelowTheLineStartTickOnlyTheCursorShows)
{
    font.addTextLine("a", 2, 3);
    font.addTextLine("bb", 20, 4);
    frame(10, 50.0f, 1);   // line 0 complete
    frame(12, 50.25f, 1);  // hold over: line 1 starts at tick 12
    ASSERT_EQ(typewriterState().currentLine, 1);
    ASSERT_EQ(typewriterState().lineStartTick, 12);

    // A backward seek: the state is not reset, so line 1 waits for its tick, cursor only.
    ExpectedCanvas cursorOnly;
    cursorOnly.cursor(20, 4);
    EXPECT_EQ(frame(3, 20.3f, 1), cursorOnly.pixels);
    EXPECT_EQ(frame(4, 20.1f, 1), ExpectedCanvas().pixels);
    EXPECT_EQ(typewriterState().currentLine, 1);

    // Once the tick is back past the start the line is typed again.
    ExpectedCanvas one;
    one.glyphs(20, 4, {2});
    EXPECT_EQ(frame(13, 21.0f, 1), one.pixels);
}

TEST_F(TypewriterTest, AnEmptyFirstLineShowsOnlyTheCursorForItsHold)
{
    font.addTextLine("", 30, 4);
    font.addTextLine("a", 2, 3);
    EXPECT_EQ(frame(0, 222.0f, 1), ExpectedCanvas().pixels);
    EXPECT_EQ(frame(1, 222.125f, 1), ExpectedCanvas().pixels);
    ExpectedCanvas cursorAtLine0;
    cursorAtLine0.cursor(30, 4);
    EXPECT_EQ(frame(2, 222.25f, 1), cursorAtLine0.pixels);
    ExpectedCanvas cursorAtLine1;
    cursorAtLine1.cursor(2, 3);
    EXPECT_EQ(frame(2, 222.375f, 1), cursorAtLine1.pixels);
}

TEST_F(TypewriterTest, CursorBlinksInTheSecondHalfOfEveryHalfSecond)
{
    font.addTextLine("", 4, 4);
    struct Case {
        float time;
        bool visible;
    };
    ExpectedCanvas cursor;
    cursor.cursor(4, 4);
    for (Case c : {Case{10.0f, false}, Case{10.2f, false}, Case{10.25f, true}, Case{10.4f, true}, Case{10.5f, false},
                   Case{10.7f, false}, Case{10.75f, true}, Case{0.0f, false}}) {
        EXPECT_EQ(frame(0, c.time, 0), c.visible ? cursor.pixels : ExpectedCanvas().pixels) << "time " << c.time;
    }
}

TEST_F(TypewriterTest, CharactersWithoutALetterGlyphUseGlyphZero)
{
    struct Case {
        const char* text;
        std::initializer_list<int> glyphs;
    };
    const Case cases[] = {
        {"a b", {1, 0, 2}},  // a space advances by glyph 0's width
        {"a{", {1, 0}},      // above 'z'
        {"\x7F"
         "c",
         {0, 3}},
        {"d", {0}},  // a letter this font has no glyph for
        {"\xE9"
         "a",
         {0, 1}},  // codes are signed: negative ones take glyph 0
        {"A1.", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        resetTypewriter();
        font.textLines.clear();
        font.addTextLine(c.text, 3, 6);
        ExpectedCanvas expected;
        expected.glyphs(3, 6, c.glyphs);
        EXPECT_EQ(frame(100, 1.0f, 0), expected.pixels) << c.text;
    }
}

TEST_F(TypewriterTest, GlyphsAndCursorAreCutAtTheCanvasEdges)
{
    // 'c' reaches below the bottom edge, the cursor past the right one.
    font.addTextLine("cab", 50, 25);
    ExpectedCanvas expected;
    const int advance = expected.glyphs(50, 25, {3, 1, 2});
    expected.cursor(50 + advance, 25);
    EXPECT_EQ(frame(100, 1.25f, 0), expected.pixels);
}

TEST_F(TypewriterTest, ALastLineBeyondTheListDrawsNothingOnceItsLinesRunOut)
{
    font.addTextLine("a", 2, 3);
    frame(5, 1.0f, 4);
    frame(6, 1.25f, 4);  // hold over: moves on to line 1, which does not exist
    EXPECT_EQ(typewriterState().currentLine, 1);
    EXPECT_EQ(frame(7, 1.25f, 4), ExpectedCanvas().pixels);
    EXPECT_EQ(typewriterState().currentLine, 1);
}

TEST_F(TypewriterTest, AFontWithoutGlyphsDrawsNothing)
{
    ImageSet empty;
    empty.setup(kWidth, kHeight, 0);
    empty.addTextLine("ab", 4, 4);
    demoTime = 0.3f;
    empty.typeTextLines(-1, 0, 10, 0.0f, 0.25f);
    // Line height 0: the cursor has no height either, so nothing at all is drawn.
    EXPECT_EQ(std::vector<uint32_t>(empty.pixels(-1), empty.pixels(-1) + kWidth * kHeight), ExpectedCanvas().pixels);
}

}  // namespace
