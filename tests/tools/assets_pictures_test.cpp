// The generated pictures, read back through the presentation's own loader: every picture of
// the size table exists at a size its uses accept, with alpha exactly where a use reads it,
// and the properties the scenes rely on hold (tiles wrap, the panorama loops, glyphs share a
// line box, the grain stays dark, the height map stays in range).
#include "core/frame_geometry.h"
#include "scenes/asset_manifest.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#ifdef SABLEWIND_ASSETS_GENERATED
constexpr bool ASSETS_GENERATED = true;
#else
constexpr bool ASSETS_GENERATED = false;
#endif

std::string runPath(const std::string& path)
{
    return std::string(SABLEWIND_RUN_DIR) + "/" + path;
}

// A picture loaded by ImageSet::loadPng (which ends the process on a bad file, so the file's
// presence is checked first).
struct Loaded {
    ImageSet set;
    const Image* image = nullptr;
};

void loadPicture(const std::string& path, Loaded& loaded)
{
    std::string full = runPath(path);
    ASSERT_TRUE(std::filesystem::exists(full)) << full << " was not generated";
    loaded.set.setup(FRAME_WIDTH, FRAME_HEIGHT, 0);
    loaded.set.loadPng(full.c_str());
    loaded.image = &loaded.set.image(0);
}

// The PNG colour type from the file's header: 2 RGB, 6 RGB with alpha.
int pngColourType(const std::string& path)
{
    std::ifstream file(runPath(path), std::ios::binary);
    char header[26] = {};
    file.read(header, sizeof header);
    return static_cast<unsigned char>(header[25]);
}

uint32_t alphaOf(uint32_t pixel)
{
    return pixel >> 24;
}

int channelDifference(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
    return sum;
}

// Mean difference between column a and column b over all rows (or rows a and b when `rows`).
double lineDifference(const Image& image, int a, int b, bool rows)
{
    int count = rows ? image.width : image.height;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t p = rows ? image.pixels[a * image.width + i] : image.pixels[i * image.width + a];
        uint32_t q = rows ? image.pixels[b * image.width + i] : image.pixels[i * image.width + b];
        sum += channelDifference(p, q);
    }
    return sum / count;
}

class GeneratedPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ASSETS_GENERATED)
            GTEST_SKIP() << "the build was configured with SABLEWIND_ASSETS=OFF";
    }
};

TEST_F(GeneratedPictures, EveryPictureLoadsAtASizeItsUsesAccept)
{
    for (const ImageRequirement& need : imageRequirements()) {
        SCOPED_TRACE(need.path);
        Loaded loaded;
        loadPicture(need.path, loaded);
        if (!loaded.image)
            continue;
        std::string message;
        EXPECT_TRUE(checkImageSize(need, loaded.image->width, loaded.image->height, &message)) << message;
        if (need.storedWithAlpha) {
            EXPECT_EQ(pngColourType(need.path), 6) << "the table says the file carries alpha";
        } else {
            // Without alpha the top byte must be 0: added sprites saturate it and keyed copies
            // count any non-zero word as a visible pixel.
            const Image& image = *loaded.image;
            bool topBytesClear =
                std::all_of(image.pixels, image.pixels + image.pixelCount, [](uint32_t p) { return alphaOf(p) == 0; });
            EXPECT_TRUE(topBytesClear);
        }
    }
}

TEST_F(GeneratedPictures, AlphaPicturesAreBothTransparentAndOpaqueSomewhere)
{
    for (const ImageRequirement& need : imageRequirements()) {
        if (!need.storedWithAlpha || std::string(need.path).find("/0.png") != std::string::npos)
            continue;  // the blank space glyph is transparent all over, checked with the glyphs
        SCOPED_TRACE(need.path);
        Loaded loaded;
        loadPicture(need.path, loaded);
        if (!loaded.image)
            continue;
        const Image& image = *loaded.image;
        uint32_t lowest = 255, highest = 0;
        for (int i = 0; i < image.pixelCount; ++i) {
            lowest = std::min(lowest, alphaOf(image.pixels[i]));
            highest = std::max(highest, alphaOf(image.pixels[i]));
        }
        EXPECT_EQ(lowest, 0u);
        EXPECT_EQ(highest, 255u);
    }
}

TEST_F(GeneratedPictures, CubeMaskFramesAnOpenWindow)
{
    Loaded loaded;
    loadPicture("data/am/cubemask.png", loaded);
    ASSERT_NE(loaded.image, nullptr);
    const Image& mask = *loaded.image;
    // The cubes show through the middle; the corners and the top and bottom bands are solid.
    EXPECT_EQ(alphaOf(mask.pixels[100 * 320 + 160]), 0u);
    EXPECT_EQ(alphaOf(mask.pixels[60 * 320 + 60]), 0u);
    for (int point : {0, 319, 199 * 320, 199 * 320 + 319, 5 * 320 + 160, 195 * 320 + 160})
        EXPECT_EQ(alphaOf(mask.pixels[point]), 255u) << "pixel " << point;
}

TEST_F(GeneratedPictures, GlyphsShareOneLineBoxAndFitTheGreetings)
{
    std::vector<int> widths(27);
    int boxHeight = -1;
    for (int code = 0x60; code <= 0x7A; ++code) {
        // Glyph 0 is the space; the letters are named by their code in hexadecimal.
        char path[64];
        if (code == 0x60)
            std::snprintf(path, sizeof path, "data/fonts/agency_fb_23/0.png");
        else
            std::snprintf(path, sizeof path, "data/fonts/agency_fb_23/%x.png", code);
        SCOPED_TRACE(path);
        Loaded loaded;
        loadPicture(path, loaded);
        if (!loaded.image)
            continue;
        const Image& glyph = *loaded.image;
        widths[code - 0x60] = glyph.width;
        // The typewriter stands glyphs on the bottom of a box as tall as the tallest, so one
        // height for all keeps every baseline on the same row.
        if (boxHeight < 0)
            boxHeight = glyph.height;
        EXPECT_EQ(glyph.height, boxHeight);
        EXPECT_LE(glyph.height, 24);
        int inked = 0;
        for (int i = 0; i < glyph.pixelCount; ++i) {
            uint32_t p = glyph.pixels[i];
            if (alphaOf(p) == 0)
                continue;
            ++inked;
            EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "letters are white, shaped by alpha";
        }
        if (code == 0x60) {
            EXPECT_EQ(inked, 0) << "the space glyph is blank";
        } else {
            EXPECT_GT(inked, 10);
        }
    }
    // The longest fixed line, typed from column 160, must end inside the 320-wide canvas with
    // room for the 7-pixel cursor.
    int lineWidth = 0;
    for (char c : std::string("and all the rest"))
        lineWidth += widths[c >= 'a' ? c - 0x60 : 0];
    EXPECT_LE(160 + lineWidth + 7, 320);
}

TEST_F(GeneratedPictures, WidePanoramaRepeatsEvery1024Columns)
{
    Loaded loaded;
    loadPicture("data/textures/widepic3.png", loaded);
    ASSERT_NE(loaded.image, nullptr);
    const Image& wide = *loaded.image;
    ASSERT_GE(wide.width, 1344);
    for (int y = 0; y < wide.height; ++y)
        for (int x = 0; x + 1024 < wide.width; ++x)
            ASSERT_EQ(wide.pixels[y * wide.width + x], wide.pixels[y * wide.width + x + 1024])
                << "column " << x << ", row " << y;
}

TEST_F(GeneratedPictures, WrappedTexturesMeetThemselvesAtTheEdges)
{
    // The seam where a tile wraps must be no rougher than the roughest pair of neighbouring
    // lines inside it. This catches hard seams (a gradient or a border across the tile); the
    // wrapping of the noise the textures are made of is checked in assets_noise_test.cpp.
    struct Tile {
        const char* path;
        bool acrossColumns, acrossRows;
    };
    const Tile tiles[] = {
        {"data/textures/darkorange.png", true, true},
        {"data/textures/marble3.png", true, true},
        {"data/textures/watertex.png", true, true},
        {"data/textures/tower.png", true, true},
        {"data/soft/gr4.png", true, true},
        {"data/voxelscene/dune.png", true, true},
        {"data/voxelscene/duneh.png", true, true},
        {"data/textures/crabs.png", true, true},
        {"data/soft/gr.png", false, true},
    };
    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.path);
        Loaded loaded;
        loadPicture(tile.path, loaded);
        if (!loaded.image)
            continue;
        const Image& image = *loaded.image;
        for (bool rows : {false, true}) {
            if (rows ? !tile.acrossRows : !tile.acrossColumns)
                continue;
            int last = (rows ? image.height : image.width) - 1;
            double roughest = 0;
            for (int i = 0; i < last; ++i)
                roughest = std::max(roughest, lineDifference(image, i, i + 1, rows));
            EXPECT_LE(lineDifference(image, last, 0, rows), roughest + 0.5) << (rows ? "rows" : "columns");
        }
    }
}

TEST_F(GeneratedPictures, FilmGrainIsMostlyDarkWithSomeSpecks)
{
    // The grain is added and subtracted at full level: a bright grain would wash scenes out.
    Loaded loaded;
    loadPicture("data/textures/noise.png", loaded);
    ASSERT_NE(loaded.image, nullptr);
    const Image& grain = *loaded.image;
    int dark = 0, bright = 0, values = 0;
    for (int i = 0; i < grain.pixelCount; ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            int v = (grain.pixels[i] >> shift) & 255;
            dark += v <= 24;
            bright += v >= 48;
            ++values;
        }
    EXPECT_GE(dark, values * 95 / 100);
    EXPECT_GT(bright, 0);
}

TEST_F(GeneratedPictures, DuneHeightsAreGreyAndInRange)
{
    Loaded loaded;
    loadPicture("data/voxelscene/duneh.png", loaded);
    ASSERT_NE(loaded.image, nullptr);
    const Image& heights = *loaded.image;
    int lowest = 255, highest = 0;
    for (int i = 0; i < heights.pixelCount; ++i) {
        uint32_t p = heights.pixels[i];
        int h = p & 255;
        ASSERT_EQ((p >> 8) & 255, static_cast<uint32_t>(h));
        ASSERT_EQ((p >> 16) & 255, static_cast<uint32_t>(h));
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    EXPECT_GE(lowest, 20);
    EXPECT_LE(highest, 200);
    EXPECT_GE(highest - lowest, 100) << "the dunes need relief";
}

}  // namespace
