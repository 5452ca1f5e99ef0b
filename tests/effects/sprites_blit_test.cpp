// blitAt, addRect and scrollStrip: clipping, the colour key, saturation and the wrapping strip.
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Canvas of the given size filled with `background`; list image 0 with the given pixels.
struct BlitScene {
    // Index −1 addresses the canvas and index 0 the source added in the constructor.
    ImageSet set;

    BlitScene(int width, int height, uint32_t background, int sourceWidth, int sourceHeight,
              const std::vector<uint32_t>& sourcePixels, int mode = BLEND_OPAQUE)
    {
        set.setup(width, height, background);
        set.addBlank(sourceWidth, sourceHeight, 0);
        // The copy is unchecked, so `sourcePixels` must not hold more than sourceWidth ×
        // sourceHeight values; with fewer, the remainder stays 0.
        std::copy(sourcePixels.begin(), sourcePixels.end(), set.pixels(0));
        set.setBlendMode(0, mode);
    }

    // Returns a row-by-row copy, so pixel (x, y) is at y × width + x and later drawing does not
    // alter it.
    std::vector<uint32_t> canvas() const
    {
        const Image& c = set.image(-1);
        return std::vector<uint32_t>(c.pixels, c.pixels + c.pixelCount);
    }
};

TEST(BlitAt, OpaqueCopiesWholePixelsClippedOnEverySide)
{
    const std::vector<uint32_t> source = {0xFF000001u, 0x80000002u, 0x00000003u, 0x00000004u, 0x00000005u, 0x00000006u};
    BlitScene topLeft(4, 3, 9, 3, 2, source);
    // With the 3 × 2 source shifted to (−1, −1), only its second row's last two pixels, 5 and 6,
    // land on the canvas.
    topLeft.set.blitAt(-1, 0, -1, -1);
    const std::vector<uint32_t> expectedTopLeft = {5, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(topLeft.canvas(), expectedTopLeft);

    BlitScene bottomRight(4, 3, 9, 3, 2, source);
    // Only the first two source pixels fit at (2, 2), and their top bytes must arrive unchanged.
    bottomRight.set.blitAt(-1, 0, 2, 2);
    const std::vector<uint32_t> expectedBottomRight = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0xFF000001u, 0x80000002u};
    EXPECT_EQ(bottomRight.canvas(), expectedBottomRight);

    BlitScene farAway(4, 3, 9, 3, 2, source);
    // −3 and 4 put the 3-wide source just past the left and right edges of the 4-wide canvas. All
    // calls share one scene, so a stray pixel from any of them shows in the final comparison.
    for (int position : {-2000000000, -3, 4, 2000000000}) {
        farAway.set.blitAt(-1, 0, position, 0);
        farAway.set.blitAt(-1, 0, 0, position);
    }
    // The source is 2 rows tall, so −2 is the nearest row position that is wholly above the
    // canvas.
    farAway.set.blitAt(-1, 0, 0, -2);
    EXPECT_EQ(farAway.canvas(), std::vector<uint32_t>(12, 9u));
}

TEST(BlitAt, ColourKeySkipsBlackWhateverItsTopByte)
{
    const std::vector<uint32_t> source = {0xFF000000u, 0x00000000u, 0x00000001u, 0xAA123456u};
    // The key test looks at the low 24 bits only: 0xFF000000 is skipped like 0, while 0xAA123456
    // is copied with its top byte.
    BlitScene scene(4, 1, 0x00777777u, 4, 1, source, BLEND_COLOUR_KEY);
    scene.set.blitAt(-1, 0, 0, 0);
    const std::vector<uint32_t> expected = {0x00777777u, 0x00777777u, 0x00000001u, 0xAA123456u};
    EXPECT_EQ(scene.canvas(), expected);
}

TEST(BlitAt, SpriteModesCopyNothing)
{
    // In these modes blitAt must leave the canvas as it was, not fall back to an opaque copy.
    for (int mode : {BLEND_ALPHA, BLEND_ADD, BLEND_SUBTRACT}) {
        BlitScene scene(2, 2, 0x00777777u, 2, 2, {1, 2, 3, 4}, mode);
        scene.set.blitAt(-1, 0, 0, 0);
        EXPECT_EQ(scene.canvas(), std::vector<uint32_t>(4, 0x00777777u)) << "mode " << mode;
    }
}

TEST(AddRect, SaturatesEveryByteInsideTheClippedRectangle)
{
    BlitScene scene(4, 3, 0x01808080u, 1, 1, {0});
    // Columns −1..1 and rows 1..5 are cut to columns 0..1 and rows 1..2, where each byte stops at
    // FF.
    scene.set.addRect(-1, -1, 1, 3, 5, 0xFFFFFFFFu);
    // No byte saturates here, and the top byte is added too: 01 + 01 = 02, 80 + 10 = 90, 80 + 20 =
    // A0, 80 + 30 = B0.
    scene.set.addRect(-1, 3, 0, 1, 1, 0x01102030u);
    const uint32_t b = 0x01808080u;
    const std::vector<uint32_t> expected = {
        b, b, b, 0x0290A0B0u, 0xFFFFFFFFu, 0xFFFFFFFFu, b, b, 0xFFFFFFFFu, 0xFFFFFFFFu, b, b,
    };
    EXPECT_EQ(scene.canvas(), expected);
}

TEST(AddRect, EmptyOrNegativeSizesAddNothing)
{
    BlitScene scene(4, 3, 0x00101010u, 1, 1, {0});
    scene.set.addRect(-1, 1, 1, 0, 2, 0xFFFFFFFFu);
    scene.set.addRect(-1, 1, 1, 2, 0, 0xFFFFFFFFu);
    // A negative size is empty, not a rectangle extending left and up from the corner, which would
    // reach canvas pixels here.
    scene.set.addRect(-1, 3, 2, -2, -1, 0xFFFFFFFFu);
    // x + width is 4,000,000,000, beyond a 32-bit int, so the clipping must not let the right edge
    // wrap round.
    scene.set.addRect(-1, 2000000000, 0, 2000000000, 3, 0xFFFFFFFFu);
    EXPECT_EQ(scene.canvas(), std::vector<uint32_t>(12, 0x00101010u));
}

// A 4 × 2 strip: row 0 is 1..4, row 1 is 5..8.
const std::vector<uint32_t> kStrip = {1, 2, 3, 4, 5, 6, 7, 8};

struct StripCase {
    int offset;
    // The fifth column lies past the 4-wide strip and must stay 0, showing that the strip is not
    // repeated to fill the row.
    std::vector<uint32_t> firstRow;  // destination row 1 (source row 0), columns 0..4
};

// Destination column i takes source column (i + offset) mod 4, with the remainder brought into
// 0..3. For offset −1, column 0 reads source column 3, which holds 4; C++'s % alone would give −1
// there. Offset 9 acts like 1.
TEST(ScrollStrip, RotatesEveryRowLeftByTheOffset)
{
    const StripCase cases[] = {
        {0, {1, 2, 3, 4, 0}},  {1, {2, 3, 4, 1, 0}},
        {3, {4, 1, 2, 3, 0}},  {4, {1, 2, 3, 4, 0}},   // a full turn copies unshifted
        {9, {2, 3, 4, 1, 0}},  {-1, {4, 1, 2, 3, 0}},  // negative offsets rotate right
        {-8, {1, 2, 3, 4, 0}},
    };
    for (const StripCase& c : cases) {
        BlitScene scene(5, 4, 0, 4, 2, kStrip);
        scene.set.scrollStrip(-1, 0, 1, c.offset);
        const std::vector<uint32_t> canvas = scene.canvas();
        // The canvas is 5 wide, so indices 5 to 9 are its row 1, where the strip starts.
        EXPECT_EQ(std::vector<uint32_t>(canvas.begin() + 5, canvas.begin() + 10), c.firstRow) << "offset " << c.offset;
        // Source row 1 follows the same rotation on the next destination row.
        EXPECT_EQ(canvas[10], c.firstRow[0] + 4) << "offset " << c.offset;
        // Rows 0 and 3 are not part of the strip.
        for (int i : {0, 1, 2, 3, 4, 15, 16, 17, 18, 19})
            EXPECT_EQ(canvas[i], 0u) << "offset " << c.offset << " index " << i;
    }
}

TEST(ScrollStrip, SkipsRowsOutsideAndCutsAStripWiderThanTheImage)
{
    BlitScene above(4, 2, 0, 4, 2, kStrip);
    // Source row 0 falls above the image, so canvas row 0 shows source row 1, turned left by one.
    above.set.scrollStrip(-1, 0, -1, 1);
    const std::vector<uint32_t> expectedAbove = {6, 7, 8, 5, 0, 0, 0, 0};
    EXPECT_EQ(above.canvas(), expectedAbove);

    BlitScene below(4, 2, 0, 4, 2, kStrip);
    // Source row 0 lands on the last canvas row, and source row 1 is dropped below it.
    below.set.scrollStrip(-1, 0, 1, 0);
    const std::vector<uint32_t> expectedBelow = {0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(below.canvas(), expectedBelow);

    BlitScene outside(4, 2, 0, 4, 2, kStrip);
    // Rows 2 and −2 are the nearest positions at which both strip rows miss the 2-row canvas.
    outside.set.scrollStrip(-1, 0, 2, 0);
    outside.set.scrollStrip(-1, 0, -2, 0);
    outside.set.scrollStrip(-1, 0, 2000000000, 0);
    EXPECT_EQ(outside.canvas(), std::vector<uint32_t>(8, 0u));

    // Source 4 wide into a 3-wide image: destination column i still reads (i + offset) mod 4.
    BlitScene narrow(3, 1, 0, 4, 1, {1, 2, 3, 4});
    // Wrapping by the destination width 3 would give 3, 1, 2 instead.
    narrow.set.scrollStrip(-1, 0, 0, 2);
    const std::vector<uint32_t> expectedNarrow = {3, 4, 1};
    EXPECT_EQ(narrow.canvas(), expectedNarrow);
}

}  // namespace
