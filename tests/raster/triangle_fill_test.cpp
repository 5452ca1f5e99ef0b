// The three integer fillers: coverage rules, halves, clipping, texture wrapping, Gouraud spans,
// and agreement with the step-by-step reference on seeded random triangles.
#include "raster/fixed_point.h"
#include "raster/triangle_fill.h"

#include "raster_canvas.h"
#include "reference_raster.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

enum Filler { FLAT, TEXTURED, GOURAUD, PERSPECTIVE };

struct Tri {
    int x0, y0, x1, y1, x2, y2;
};

// Draws the triangle with the given filler into a 320-pitch canvas; attributes vary per vertex
// so that every filler writes something visible.
void draw(Filler filler, RasterCanvas& canvas, const Tri& t)
{
    static const std::vector<uint32_t> texture = addressTexture();
    switch (filler) {
    case FLAT: fillTriangleFlat(canvas.data(), canvas.pitch, t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, 0x123456); break;
    case TEXTURED:
        fillTriangleTextured(canvas.data(), canvas.pitch, t.x0, t.y0, 0, 0, t.x1, t.y1, 100, 3, t.x2, t.y2, 7, 90,
                             texture.data(), 256);
        break;
    case GOURAUD:
        fillTriangleGouraud(canvas.data(), canvas.pitch, t.x0, t.y0, 10, 20, 30, t.x1, t.y1, 200, 100, 0, t.x2, t.y2, 0,
                            255, 128);
        break;
    case PERSPECTIVE:
        fillTrianglePerspective(canvas.data(), t.x0, t.y0, -100.0f, t.x1, t.y1, -150.0f, t.x2, t.y2, -120.0f, 0, 0, 100,
                                3, 7, 90, texture.data());
        break;
    }
}

const char* name(Filler f)
{
    return f == FLAT ? "flat" : f == TEXTURED ? "textured" : f == GOURAUD ? "gouraud" : "perspective";
}

TEST(TriangleFill, DegenerateTrianglesWriteNothing)
{
    const Tri cases[] = {
        {0, 10, 50, 10, 90, 10},   // all y equal
        {30, 0, 30, 50, 30, 120},  // all x equal
        {5, 5, 5, 5, 5, 5},        // a single point
    };
    for (Filler f : {FLAT, TEXTURED, GOURAUD, PERSPECTIVE}) {
        for (const Tri& t : cases) {
            RasterCanvas canvas(320, 200);
            draw(f, canvas, t);
            EXPECT_TRUE(canvas.untouched()) << name(f) << " " << t.x0 << "," << t.y0;
        }
    }
}

TEST(TriangleFill, FlatFourThreeTwoOne)
{
    RasterCanvas canvas(320, 200);
    fillTriangleFlat(canvas.data(), 320, 0, 0, 4, 0, 0, 4, 0xFF00FF);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(canvas.countInRow(y), 4 - y) << y;
        EXPECT_EQ(canvas.firstInRow(y), 0) << y;
    }
    EXPECT_EQ(canvas.written().size(), 10u);
    EXPECT_EQ(canvas.at(0, 0), 0xFF00FFu);
}

// Each integer filler covers rows y0 .. y2 − 1 and, per row, columns left .. right − 1.
TEST(TriangleFill, HalvesCoverTheSameRowsInEveryIntegerFiller)
{
    struct Case {
        const char* what;
        Tri tri;
        int rowCounts[8];
    };
    const Case cases[] = {
        // Flat top (y0 = y1): only the lower half, narrowing 8, 7, .. 1.
        {"flat top", {0, 0, 8, 0, 0, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
        // Flat bottom (y1 = y2): only the upper half, widening 0, 1, .. 7.
        {"flat bottom", {0, 0, 0, 8, 8, 8}, {0, 1, 2, 3, 4, 5, 6, 7}},
        // Both halves, given in scrambled vertex order: the sort must restore it.
        {"two halves", {0, 8, 4, 0, 8, 8}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (Filler f : {FLAT, TEXTURED, GOURAUD}) {
        for (const Case& c : cases) {
            RasterCanvas canvas(320, 200);
            draw(f, canvas, c.tri);
            for (int y = 0; y < 8; ++y)
                EXPECT_EQ(canvas.countInRow(y), c.rowCounts[y]) << name(f) << " " << c.what << " row " << y;
            EXPECT_EQ(canvas.countInRow(8), 0) << name(f) << " " << c.what << ": row y2 is never written";
        }
    }
}

// Rows from 200 on are never written, whatever the buffer's height; columns outside the pitch
// are skipped. Nothing outside the working area changes.
TEST(TriangleFill, ClipsToPitchAndTwoHundredRowsInATallerBuffer)
{
    for (Filler f : {FLAT, TEXTURED, GOURAUD, PERSPECTIVE}) {
        RasterCanvas canvas(320, 260);
        draw(f, canvas, Tri{-40, 150, 400, 170, 100, 255});
        int below = 0;
        for (int y = 200; y < 260; ++y)
            below += canvas.countInRow(y);
        EXPECT_EQ(below, 0) << name(f);
        EXPECT_GT(canvas.countInRow(199), 0) << name(f);
        EXPECT_EQ(canvas.at(0, 170) != UNTOUCHED, true) << name(f);
        EXPECT_EQ(canvas.at(319, 170) != UNTOUCHED, true) << name(f);
    }
}

// Shifting a triangle by whole pixels shifts its picture: so the part of a triangle that is
// clipped away on the left or the top must still advance the edges and the texture
// coordinates exactly as if it had been drawn.
TEST(TriangleFill, ClippedPartsStillStepTheEdgesAndAttributes)
{
    const int shiftX = 150, shiftY = 60;
    const Tri clipped{-120, -50, 90, 20, -30, 130};
    const Tri whole{clipped.x0 + shiftX, clipped.y0 + shiftY, clipped.x1 + shiftX,
                    clipped.y1 + shiftY, clipped.x2 + shiftX, clipped.y2 + shiftY};
    for (Filler f : {FLAT, TEXTURED, GOURAUD}) {
        RasterCanvas small(320, 200), large(640, 200);
        draw(f, small, clipped);
        draw(f, large, whole);
        for (int y = 0; y < 200 - shiftY; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(small.at(x, y), large.at(x + shiftX, y + shiftY)) << name(f) << " " << x << "," << y;
    }
}

TEST(TriangleFill, TexturedWrapsUEvery256Texels)
{
    // Flat top: row 0 runs from x 0 to 512 with u from 0 to 512, one texel per pixel.
    const std::vector<uint32_t> texture = addressTexture();
    RasterCanvas canvas(640, 200);
    fillTriangleTextured(canvas.data(), 640, 0, 0, 0, 5, 512, 0, 512, 5, 0, 4, 0, 5, texture.data(), 256);
    for (int x = 0; x < 512; ++x)
        ASSERT_EQ(canvas.at(x, 0), texture[5 * 256 + (x & 255)]) << x;
    EXPECT_EQ(canvas.at(512, 0), UNTOUCHED);
}

TEST(TriangleFill, TexturedUsesTheGivenRowWidthAndCopiesTexelsUnchanged)
{
    // A 300-wide texture: v selects rows of 300 words, but u and v still wrap at 256.
    std::vector<uint32_t> texture(300 * 256);
    for (uint32_t i = 0; i < texture.size(); ++i)
        texture[i] = 0xFF000000u | i;
    RasterCanvas canvas(320, 200);
    fillTriangleTextured(canvas.data(), 320, 0, 0, 260, 258, 4, 0, 264, 258, 0, 4, 260, 262, texture.data(), 300);
    EXPECT_EQ(canvas.at(0, 0), texture[4 + 2 * 300]);
    EXPECT_EQ(canvas.at(2, 1), texture[6 + 3 * 300]);
}

// Coordinates far outside the 16.16 range behave like their values modulo 256.
TEST(TriangleFill, HugeTextureCoordinatesWrapLikeSmallOnes)
{
    const std::vector<uint32_t> texture = addressTexture();
    RasterCanvas small(320, 200), huge(320, 200);
    const int offset = 256 * 1000003;  // u << 16 overflows 32 bits
    fillTriangleTextured(small.data(), 320, 10, 10, 3, 9, 200, 40, 180, 70, 60, 150, 90, 250, texture.data(), 256);
    fillTriangleTextured(huge.data(), 320, 10, 10, 3 + offset, 9 - offset, 200, 40, 180 + offset, 70 - offset, 60, 150,
                         90 + offset, 250 - offset, texture.data(), 256);
    EXPECT_EQ(small.pixels, huge.pixels);
}

TEST(GouraudSpan, InterpolatesChannelsWithTruncatedSteps)
{
    RasterCanvas canvas(320, 200);
    fillGouraudSpan(canvas.data(), 320, 0, 8, 0, 255 << 16, 0, 255 << 16, 0, 64 << 16, 3);
    // Red climbs by 31.875 and green falls by it (truncated), blue climbs by 8.
    const uint32_t expected[8] = {0x00FF00, 0x1FDF08, 0x3FBF10, 0x5F9F18, 0x7F7F20, 0x9F5F28, 0xBF3F30, 0xDF1F38};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(canvas.at(x, 3), expected[x]) << x;
    EXPECT_EQ(canvas.at(8, 3), UNTOUCHED);
}

TEST(GouraudSpan, ReversedEndsDrawTheSamePixels)
{
    RasterCanvas forward(320, 200), reversed(320, 200);
    fillGouraudSpan(forward.data(), 320, 5, 77, 10 << 16, 200 << 16, 33 << 16, 250 << 16, 0, 99 << 16, 7);
    fillGouraudSpan(reversed.data(), 320, 77, 5, 250 << 16, 0, 99 << 16, 10 << 16, 200 << 16, 33 << 16, 7);
    EXPECT_EQ(forward.pixels, reversed.pixels);
    EXPECT_EQ(forward.countInRow(7), 72);
}

TEST(GouraudSpan, ClipsColumnsAndRowsButKeepsStepping)
{
    RasterCanvas clipped(320, 260), whole(640, 260);
    fillGouraudSpan(clipped.data(), 320, -100, 400, 0, 0, 0, 255 << 16, 255 << 16, 255 << 16, 50);
    fillGouraudSpan(whole.data(), 640, 0, 500, 0, 0, 0, 255 << 16, 255 << 16, 255 << 16, 50);
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(clipped.at(x, 50), whole.at(x + 100, 50)) << x;
    EXPECT_EQ(clipped.written().size(), 320u);

    fillGouraudSpan(clipped.data(), 320, 0, 10, 0, 0, 0, 0, 0, 0, 200);
    fillGouraudSpan(clipped.data(), 320, 0, 10, 0, 0, 0, 0, 0, 0, -1);
    EXPECT_EQ(clipped.written().size(), 320u);
}

// Channel values of any size and sign, as a caller may pass them: each column holds the value
// its number of steps gives, masked and shifted into place (a negative blue's sign bits
// included), whether the span is short, long, clipped or not a multiple of four wide.
TEST(GouraudSpan, EveryColumnHoldsItsSteppedValueForAnyChannelValues)
{
    std::mt19937 random(31);
    std::uniform_int_distribution<int> column(-40, 360);
    for (int i = 0; i < 300; ++i) {
        int xa = column(random), xb = column(random);
        if (i % 3 == 0)
            xb = xa + static_cast<int>(random() % 9);  // the short spans of grid cells
        const int ra = static_cast<int>(random()), ga = static_cast<int>(random()), ba = static_cast<int>(random());
        const int rb = static_cast<int>(random()), gb = static_cast<int>(random()), bb = static_cast<int>(random());
        RasterCanvas canvas(320, 200);
        fillGouraudSpan(canvas.data(), 320, xa, xb, ra, ga, ba, rb, gb, bb, 7);
        const bool swapped = xa > xb;
        const int left = swapped ? xb : xa, right = swapped ? xa : xb;
        const int r0 = swapped ? rb : ra, g0 = swapped ? gb : ga, b0 = swapped ? bb : ba;
        const int r1 = swapped ? ra : rb, g1 = swapped ? ga : gb, b1 = swapped ? ba : bb;
        const int dr = fixedSlope(wrapSub(r1, r0), right - left);
        const int dg = fixedSlope(wrapSub(g1, g0), right - left);
        const int db = fixedSlope(wrapSub(b1, b0), right - left);
        for (int x = 0; x < 320; ++x) {
            uint32_t expected = UNTOUCHED;
            if (x >= left && x < right) {
                const int r = stepBy(r0, dr, x - left), g = stepBy(g0, dg, x - left), b = stepBy(b0, db, x - left);
                expected = static_cast<uint32_t>(r & 0x00ff0000) | static_cast<uint32_t>((g >> 8) & 0x0000ff00) |
                           static_cast<uint32_t>(b >> 16);
            }
            ASSERT_EQ(canvas.at(x, 7), expected) << "span " << xa << " .. " << xb << ", column " << x;
        }
    }
}

// Seeded random triangles, many partly or wholly off the working area, against the plain
// step-by-step reference. Any drift in the slopes, the halves or the clipped stepping shows.
TEST(TriangleFill, MatchesStepByStepReference)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> xs(-300, 620), ys(-150, 350), attr(-600, 900);
    std::uniform_int_distribution<int> colour(0, 255);
    const std::vector<uint32_t> texture = addressTexture();
    std::vector<uint32_t> wideTexture(300 * 256);
    for (uint32_t i = 0; i < wideTexture.size(); ++i)
        wideTexture[i] = 0x02000000u | i;
    for (int i = 0; i < 400; ++i) {
        const int x[3] = {xs(random), xs(random), xs(random)};
        const int y[3] = {ys(random), ys(random), ys(random)};
        SCOPED_TRACE(std::to_string(i));
        {
            RasterCanvas engine(320, 240), reference(320, 240);
            fillTriangleFlat(engine.data(), 320, x[0], y[0], x[1], y[1], x[2], y[2], 0x00ABCDEF);
            referenceFlat(reference.data(), 320, x[0], y[0], x[1], y[1], x[2], y[2], 0x00ABCDEF);
            ASSERT_EQ(engine.pixels, reference.pixels) << "flat";
        }
        {
            const int uv[6] = {attr(random), attr(random), attr(random), attr(random), attr(random), attr(random)};
            RasterCanvas engine(320, 240), reference(320, 240);
            fillTriangleTextured(engine.data(), 320, x[0], y[0], uv[0], uv[1], x[1], y[1], uv[2], uv[3], x[2], y[2],
                                 uv[4], uv[5], texture.data(), 256);
            referenceTextured(reference.data(), 320, x[0], y[0], uv[0], uv[1], x[1], y[1], uv[2], uv[3], x[2], y[2],
                              uv[4], uv[5], texture.data(), 256);
            ASSERT_EQ(engine.pixels, reference.pixels) << "textured";
        }
        {
            // A texture row wider than 256 texels: the address multiplies instead of shifting.
            const int uv[6] = {attr(random), attr(random), attr(random), attr(random), attr(random), attr(random)};
            RasterCanvas engine(320, 240), reference(320, 240);
            fillTriangleTextured(engine.data(), 320, x[0], y[0], uv[0], uv[1], x[1], y[1], uv[2], uv[3], x[2], y[2],
                                 uv[4], uv[5], wideTexture.data(), 300);
            referenceTextured(reference.data(), 320, x[0], y[0], uv[0], uv[1], x[1], y[1], uv[2], uv[3], x[2], y[2],
                              uv[4], uv[5], wideTexture.data(), 300);
            ASSERT_EQ(engine.pixels, reference.pixels) << "textured, 300 wide";
        }
        {
            int c[9];
            for (int& v : c)
                v = colour(random);
            RasterCanvas engine(320, 240), reference(320, 240);
            fillTriangleGouraud(engine.data(), 320, x[0], y[0], c[0], c[1], c[2], x[1], y[1], c[3], c[4], c[5], x[2],
                                y[2], c[6], c[7], c[8]);
            referenceGouraud(reference.data(), 320, x[0], y[0], c[0], c[1], c[2], x[1], y[1], c[3], c[4], c[5], x[2],
                             y[2], c[6], c[7], c[8]);
            ASSERT_EQ(engine.pixels, reference.pixels) << "gouraud";
        }
    }
}

// Vertices anywhere in the int range: nothing outside the working area is written and the
// call returns promptly (the clipped rows are not walked one by one).
TEST(TriangleFill, ExtremeVerticesStayInsideTheWorkingArea)
{
    const int big = 2147483647, small = -2147483647 - 1;
    const Tri cases[] = {
        {small, small, big, 100, 50, big},
        {0, small, 319, 50, small, big},
        {big, 0, 0, 199, small, 100},
        {-40000, -40000, 40000, 100, 160, 40000},
    };
    for (Filler f : {FLAT, TEXTURED, GOURAUD}) {
        for (const Tri& t : cases) {
            RasterCanvas canvas(320, 260);
            draw(f, canvas, t);
            for (int y = 200; y < 260; ++y)
                ASSERT_EQ(canvas.countInRow(y), 0) << name(f);
        }
    }
}

}  // namespace

namespace {

// A texture whose every texel differs, so any wrong address shows in the written pixels.
std::vector<uint32_t> distinctTexture()
{
    std::vector<uint32_t> texture(256 * 256);
    for (size_t i = 0; i < texture.size(); ++i)
        texture[i] = static_cast<uint32_t>(i * 2654435761u) | 1u;
    return texture;
}

// The grid's cell filler against the two general triangles it stands for: corners spread from
// equal to the grid's widest folded span (±16383, where steps and differences are largest),
// cells inside the clip rectangle, on its edges and partly or wholly outside it.
TEST(GridCellTextured, GivesThePixelsOfItsTwoTriangles)
{
    const std::vector<uint32_t> texture = distinctTexture();
    const int spreads[] = {0, 1, 7, 9, 255, 300, 4000, 16383};
    const struct {
        int x, y;
    } places[] = {{0, 0}, {160, 96}, {312, 192}, {313, 100}, {-4, 50}, {100, -3}, {100, 196}, {320, 0}, {0, 200}};
    std::mt19937 random(21);
    for (int spread : spreads) {
        for (const auto& place : places) {
            for (int round = 0; round < 4; ++round) {
                int u[4], v[4];
                for (int k = 0; k < 4; ++k) {
                    u[k] = spread == 0 ? 37 : static_cast<int>(random() % (2 * spread + 1)) - spread;
                    v[k] = spread == 0 ? 201 : static_cast<int>(random() % (2 * spread + 1)) - spread;
                }
                RasterCanvas want(320, 200), got(320, 200);
                const int x = place.x, y = place.y;
                fillTriangleTextured(want.data(), want.pitch, x, y, u[0], v[0], x, y + 8, u[2], v[2], x + 8, y + 8,
                                     u[3], v[3], texture.data(), 256);
                fillTriangleTextured(want.data(), want.pitch, x, y, u[0], v[0], x + 8, y, u[1], v[1], x + 8, y + 8,
                                     u[3], v[3], texture.data(), 256);
                fillGridCellTextured(got.data(), got.pitch, x, y, u, v, texture.data());
                ASSERT_EQ(got.pixels, want.pixels) << "cell at " << x << ", " << y << ", spread " << spread;
            }
        }
    }
}

// The grey cell filler against the two general Gouraud triangles with equal channels: levels
// over the grid's range (0 to 255, flat and steep) and beyond it, at the same places.
TEST(GridCellGrey, GivesThePixelsOfItsTwoTriangles)
{
    const int spreads[] = {0, 1, 7, 255, 3000};
    const struct {
        int x, y;
    } places[] = {{0, 0}, {160, 96}, {312, 192}, {313, 100}, {-4, 50}, {100, -3}, {100, 196}, {320, 0}, {0, 200}};
    std::mt19937 random(22);
    for (int spread : spreads) {
        for (const auto& place : places) {
            for (int round = 0; round < 4; ++round) {
                int g[4];
                for (int k = 0; k < 4; ++k)
                    g[k] =
                        spread == 0 ? 128 : static_cast<int>(random() % (spread + 1)) - (spread > 255 ? spread / 2 : 0);
                RasterCanvas want(320, 200), got(320, 200);
                const int x = place.x, y = place.y;
                fillTriangleGouraud(want.data(), want.pitch, x, y, g[0], g[0], g[0], x, y + 8, g[2], g[2], g[2], x + 8,
                                    y + 8, g[3], g[3], g[3]);
                fillTriangleGouraud(want.data(), want.pitch, x, y, g[0], g[0], g[0], x + 8, y, g[1], g[1], g[1], x + 8,
                                    y + 8, g[3], g[3], g[3]);
                fillGridCellGrey(got.data(), got.pitch, x, y, g);
                ASSERT_EQ(got.pixels, want.pixels) << "cell at " << x << ", " << y << ", spread " << spread;
            }
        }
    }
}

}  // namespace
