// The drawers of ScreenPolygon: which rasteriser calls each makes, with which corners, and what
// they leave alone.
#include "3d/object3d.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs each drawer of ScreenPolygon on a small canvas and inspects the pixels it leaves. A Drawing
// owns the 320 by 200 canvas, image -1 of its set, and the corner list that the polygon points
// into; textures and other targets are added as image 0. Each test sets corners, calls one drawer,
// then samples single pixels or counts a colour over the whole canvas, which starts out as 0.
const uint32_t kInk = 0xFF8800;

// The polygon only borrows the corners, so it is valid as long as this object lives and its corner
// list is left alone. A copied Drawing would have a polygon still pointing at the first one's
// corners.
struct Drawing {
    ImageSet set;
    std::vector<ScreenVertex> corners;
    ScreenPolygon polygon;

    Drawing() { set.setup(320, 200, 0); }

    ScreenPolygon& with(std::vector<ScreenVertex> points)
    {
        corners = std::move(points);
        // The move may bring in a different buffer, so the pointer and count are taken afresh on
        // each call. Other polygon fields, such as the perspective flag, keep their values, and
        // the canvas is not cleared.
        polygon.vertices = corners.data();
        polygon.count = int32_t(corners.size());
        return polygon;
    }
    // There is no range check: x = 320 would read the first pixel of the next row.
    uint32_t at(int x, int y) { return set.pixels(-1)[y * 320 + x]; }
    int count(uint32_t colour)
    {
        int n = 0;
        for (int i = 0; i < 320 * 200; ++i)
            n += set.pixels(-1)[i] == colour;
        return n;
    }
};

ScreenVertex at(int x, int y, int u = 0, int v = 0)
{
    ScreenVertex s;
    s.x = x;
    s.y = y;
    s.z = -100;
    s.u = u;
    s.v = v;
    return s;
}

TEST(DrawWireframe, EdgesAreCutByTheCanvasButNotWrapped)
{
    Drawing d;
    // Column 400 is beyond the canvas, yet the edges to it are kept and cut. In the next test
    // column 700 is too far out, and its edges are dropped whole.
    d.with({at(10, 10), at(400, 10), at(10, 100)}).drawWireframe(d.set.pixels(-1), kInk);
    EXPECT_EQ(d.at(100, 10), kInk);  // top edge
    EXPECT_EQ(d.at(319, 10), kInk);  // ... up to the canvas's last column
    EXPECT_EQ(d.at(10, 50), kInk);   // closing edge
    int diagonal = 0;                // the edge from (400, 10) to (10, 100) crosses row 55
    // Row 55 is halfway between rows 10 and 100, so the edge passes near column (400 + 10) / 2 =
    // 205; the range leaves room for rounding.
    for (int x = 195; x < 215; ++x)
        diagonal += d.at(x, 55) == kInk;
    EXPECT_GT(diagonal, 0);
    // A pixel written at column 320 of row 10 would land at column 0 of row 11. The check stops
    // before column 10, where the closing edge runs.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(d.at(x, 11), 0u) << "column " << x;  // nothing wrapped into the next row
}

TEST(DrawWireframe, EdgeWithAnEndOutsideTheDisplayIsLeftOut)
{
    Drawing d;
    d.with({at(10, 10), at(700, 10), at(10, 100)}).drawWireframe(d.set.pixels(-1), kInk);
    EXPECT_EQ(d.at(100, 10), 0u);
    EXPECT_EQ(d.at(10, 50), kInk);
    // Rows 10 to 100 are 91 pixels with both ends included, so a count of 90 means that one end
    // pixel is not drawn.
    EXPECT_EQ(d.count(kInk), 90);  // only (10, 100) → (10, 10)
}

TEST(DrawPoints, CornersOutsideTheCanvasAreSkipped)
{
    Drawing d;
    // Each corner is one step outside. Unchecked, the first two would still hit the buffer, at
    // index 1599 in row 4 and index 1920 in row 6, which is why the whole canvas is counted.
    d.with({at(-1, 5), at(320, 5), at(5, 200)}).drawPoints(d.set, -1, kInk);
    EXPECT_EQ(d.count(kInk), 0);
    d.with({at(0, 0), at(319, 199), at(7, 3)}).drawPoints(d.set, -1, kInk);
    EXPECT_EQ(d.count(kInk), 3);
    EXPECT_EQ(d.at(319, 199), kInk);
    EXPECT_EQ(d.at(7, 3), kInk);
}

TEST(DrawFlat, FillsEachFanTriangle)
{
    Drawing d;
    // A four-corner polygon is the fan (0, 1, 2), (0, 2, 3).
    d.with({at(10, 10), at(50, 10), at(50, 50), at(10, 50)}).drawFlat(d.set, -1, kInk);
    // (40, 20) and (20, 40) lie on opposite sides of the diagonal from corner 0 to corner 2, so
    // each shows that one of the two triangles was filled.
    EXPECT_EQ(d.at(40, 20), kInk);
    EXPECT_EQ(d.at(20, 40), kInk);
    EXPECT_EQ(d.at(60, 20), 0u);
}

TEST(DrawFlat, TargetTooSmallForTheWorkingAreaIsLeftAlone)
{
    // The fillers clip to 200 rows whatever the image's height.
    Drawing d;
    d.set.addBlank(64, 64, 0);
    // The triangle reaches row 150, within the fillers' 200 rows but past this image's 64. The
    // drawer has to refuse it entirely, including the part that would fit.
    d.with({at(0, 0), at(63, 0), at(0, 150)}).drawFlat(d.set, 0, kInk);
    for (int i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(d.set.pixels(0)[i], 0u);
}

TEST(DrawTextured, AffineTexelsWrapAt256)
{
    Drawing d;
    d.set.addBlank(256, 256, 0);
    uint32_t* texture = d.set.pixels(0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            texture[y * 256 + x] = 0x010000u * uint32_t(y) + uint32_t(x) + 1;
    // All corners share one texel, so the whole triangle takes one colour. The 1 added to each
    // texel keeps 0 out of the texture, so in the second check 0 counts only pixels that were
    // never drawn.
    d.with({at(10, 10, 287, 3), at(40, 10, 287, 3), at(10, 40, 287, 3)}).drawTextured(d.set, -1, 0);
    EXPECT_GT(d.count(0x030000 + 31 + 1), 100);  // column 287 AND 255 = 31, row 3
    EXPECT_EQ(d.count(0x030000 + 31 + 1) + d.count(0), 320 * 200);
}

TEST(DrawTextured, PerspectivePathUsesTheSameCorners)
{
    Drawing d;
    d.set.addBlank(256, 256, 0x00AA00);
    d.with({at(10, 10, 5, 5), at(60, 10, 5, 5), at(10, 60, 5, 5)});
    // Set after the corners because with() does not touch this flag.
    d.polygon.perspective = 1;
    d.polygon.drawTextured(d.set, -1, 0);
    EXPECT_EQ(d.at(20, 20), 0x00AA00u);
    EXPECT_EQ(d.at(70, 20), 0u);
}

TEST(DrawSprites, EachCornerGetsASpriteCentredOnIt)
{
    Drawing d;
    d.set.addBlank(16, 16, 0x010101);
    d.set.setBlendMode(0, BLEND_ADD);
    d.with({at(100, 50), at(200, 50), at(150, 150)}).drawSprites(d.set, -1, 0, 255);
    // The count holds only while the sprites do not overlap, since a pixel added twice would
    // become 0x020202. Each covers 8 pixels before its corner and 7 after: x from 92 to 107 for
    // the corner at 100.
    EXPECT_EQ(d.count(0x010101), 3 * 16 * 16);
    EXPECT_EQ(d.at(92, 42), 0x010101u);   // top-left of the first sprite
    EXPECT_EQ(d.at(107, 57), 0x010101u);  // its bottom-right
    EXPECT_EQ(d.at(91, 42), 0u);
    EXPECT_EQ(d.at(108, 57), 0u);
    EXPECT_EQ(d.at(142, 142), 0x010101u);
}

}  // namespace
