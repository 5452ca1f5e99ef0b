// frameReveal and levelDifferenceRect: the line that opens into a frame, the level-differenced
// interior, clamping of t and clipping of rectangles that leave the images.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const uint32_t kOutline = 0x00FF00FFu;

// A 320 × 200 canvas where every pixel differs, with a top byte to show it is kept.
struct RevealScene {
    ImageSet set;

    RevealScene()
    {
        set.setup(320, 200, 0);
        uint32_t* p = set.pixels(-1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                p[y * 320 + x] = original(x, y);
    }

    static uint32_t original(int x, int y)
    {
        return 0x40000000u | (uint32_t(x & 0xFF) << 16) | (uint32_t(y) << 8) | uint32_t((x * 7 + y) & 0xFF);
    }
    // Level 255 against the picture itself inverts the colour bytes and keeps the top byte.
    static uint32_t inverted(int x, int y) { return original(x, y) ^ 0x00FFFFFFu; }

    uint32_t at(int x, int y) { return set.pixels(-1)[y * 320 + x]; }
    std::vector<uint32_t> canvas() { return std::vector<uint32_t>(set.pixels(-1), set.pixels(-1) + 320 * 200); }
};

// What a reveal over (100, 80)–(200, 120) must have done at a moment when the outline spans
// rows top..bottom: outline on the four edges, inverted strictly inside, the rest untouched.
void expectFrame(RevealScene& scene, int top, int bottom)
{
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t got = scene.at(x, y);
            const bool onEdge =
                (y == top || y == bottom) ? (x >= 100 && x <= 200) : (y > top && y < bottom && (x == 100 || x == 200));
            if (onEdge) {
                ASSERT_EQ(got, kOutline) << x << "," << y;
            } else if (y > top && y < bottom && x > 100 && x < 200) {
                ASSERT_EQ(got, RevealScene::inverted(x, y)) << x << "," << y;
            } else if (!(y == top && x == 201) && !(y == bottom && x == 201)) {
                // (201, row) may take the one pixel a zero-length line writes beside its point.
                ASSERT_EQ(got, RevealScene::original(x, y)) << x << "," << y;
            }
        }
}

TEST(FrameReveal, TheOutlineOpensFromTheMiddleRowAsTGrows)
{
    // Over (100, 80)–(200, 120): t 0.5 is a full-width line with nothing inside, 1 the whole
    // rectangle, 0.75 halfway open.
    struct Case {
        float t;
        int top, bottom;
    };
    for (Case c : {Case{0.75f, 90, 110}, Case{1.0f, 80, 120}, Case{0.5f, 100, 100}}) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        RevealScene scene;
        scene.set.frameReveal(-1, 100, 80, 200, 120, kOutline, c.t, -1, 255);
        expectFrame(scene, c.top, c.bottom);
    }
}

TEST(FrameReveal, TOutsideZeroToOneIsClamped)
{
    struct Case {
        float t, same;
    };
    for (Case c : {Case{-1.0f, 0.0f}, Case{-1e30f, 0.0f}, Case{1.5f, 1.0f}, Case{1e30f, 1.0f}}) {
        RevealScene clamped, reference;
        clamped.set.frameReveal(-1, 100, 80, 200, 120, kOutline, c.t, -1, 200);
        reference.set.frameReveal(-1, 100, 80, 200, 120, kOutline, c.same, -1, 200);
        EXPECT_EQ(clamped.canvas(), reference.canvas()) << "t " << c.t;
    }
}

TEST(FrameReveal, ARectangleBeyondTheImageIsClipped)
{
    // The outline lies wholly outside; the interior is the whole image.
    RevealScene scene;
    scene.set.frameReveal(-1, -50, -20, 400, 250, kOutline, 1.0f, -1, 255);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(scene.at(x, y), RevealScene::inverted(x, y)) << x << "," << y;
}

struct LevelCase {
    uint32_t source, dest;
    int level;
    uint32_t expected;
};

TEST(LevelDifferenceRect, AddsTheOneSidedDifferencesPerChannel)
{
    const LevelCase cases[] = {
        // red: (level − s) 100 + (d − level) 155; green: only d − level; blue: only level − s.
        {0x0000FF10u, 0x55FF8000u, 100, 0x55FF1C54u},
        {0x00FFFFFFu, 0x00FFFFFFu, 0, 0x00FFFFFFu},    // level 0 keeps the destination
        {0x00000000u, 0x00000000u, 300, 0x00FFFFFFu},  // beyond 255 saturates
        {0x00FFFFFFu, 0x00000000u, -300, 0x00FFFFFFu},
        {0x00808080u, 0xAA808080u, 128, 0xAA000000u},
    };
    for (const LevelCase& c : cases) {
        ImageSet set;
        set.setup(2, 1, c.dest);
        set.addBlank(2, 1, c.source);
        set.levelDifferenceRect(-1, 0, 0, 1, 1, 0, c.level);
        EXPECT_EQ(set.pixels(-1)[0], c.expected)
            << std::hex << c.source << " " << c.dest << std::dec << " level " << c.level;
        EXPECT_EQ(set.pixels(-1)[1], c.dest) << "x1 is exclusive";
    }
}

TEST(LevelDifferenceRect, StaysInsideASmallerSource)
{
    // The source is read at the destination's linear index; rows past its last pixel are left.
    ImageSet set;
    set.setup(4, 3, 0x00202020u);
    set.addBlank(3, 2, 0x00000000u);  // 6 pixels: the whole of row 0 and half of row 1
    set.levelDifferenceRect(-1, -5, -5, 10, 10, 0, 0x30);
    const uint32_t done = 0x00303030u;  // (0x30 − 0) + 0 per channel
    const uint32_t left = 0x00202020u;
    const std::vector<uint32_t> expected = {done, done, done, done, done, done, left, left, left, left, left, left};
    EXPECT_EQ(std::vector<uint32_t>(set.pixels(-1), set.pixels(-1) + 12), expected);
}

}  // namespace
