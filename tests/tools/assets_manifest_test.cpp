// The picture table that the generator writes by and start-up checks against: every path once,
// the font's file names, the bounds of a requirement and the one-line message for a picture
// that does not fit.
#include "scenes/asset_manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(AssetManifest, EveryPathIsListedOnce)
{
    std::set<std::string> seen;
    for (const ImageRequirement& need : imageRequirements()) {
        SCOPED_TRACE(need.path);
        EXPECT_TRUE(seen.insert(need.path).second) << "listed twice";
        EXPECT_EQ(&pictureFile(need.id), &need);
        EXPECT_LE(need.minWidth, need.maxWidth);
        EXPECT_LE(need.minHeight, need.maxHeight);
        EXPECT_NE(std::string(need.reason), "");
    }
    for (const ModelFile& model : modelFiles())
        EXPECT_TRUE(seen.insert(model.path).second) << model.path << " listed twice";
    // The typewriter font: the space and the 26 letters named by their hexadecimal codes.
    EXPECT_STREQ(pictureFile(PICTURE_GLYPH_SPACE).path, "data/fonts/agency_fb_23/0.png");
    for (int code = 0x61; code <= 0x7A; ++code) {
        char path[64];
        std::snprintf(path, sizeof path, "data/fonts/agency_fb_23/%x.png", code);
        EXPECT_STREQ(pictureFile(PictureId(PICTURE_GLYPH_A + code - 0x61)).path, path);
    }
    EXPECT_STREQ(MUSIC_PATH, "tolmefixed.ogg");
    EXPECT_EQ(modelFiles().size(), 12u);
}

TEST(AssetManifest, SizesAreCheckedAgainstBothBounds)
{
    struct Case {
        PictureId picture;
        int width, height;
        bool fits;
    };
    const Case cases[] = {
        {PICTURE_CUBE_MASK, 320, 200, true},  // exact size
        {PICTURE_CUBE_MASK, 321, 200, false},   {PICTURE_CUBE_MASK, 320, 199, false},
        {PICTURE_FILM_GRAIN, 320, 800, true},  // minimum height only
        {PICTURE_FILM_GRAIN, 320, 4000, true},  {PICTURE_FILM_GRAIN, 320, 799, false},
        {PICTURE_GREEN_BANDS, 256, 256, true},   // exact width, open height
        {PICTURE_GREEN_BANDS, 320, 256, false},  // read with a row stride of 256
        {PICTURE_LINEBAR2, 320, 8, true},        // at most 320 wide, 8 tall
        {PICTURE_LINEBAR2, 320, 9, false},      {PICTURE_PANORAMA, 1343, 200, false},
    };
    for (const Case& c : cases) {
        const ImageRequirement& need = pictureFile(c.picture);
        SCOPED_TRACE(std::string(need.path) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string message = "untouched";
        EXPECT_EQ(checkImageSize(need, c.width, c.height, &message), c.fits);
        if (c.fits) {
            EXPECT_EQ(message, "untouched");
        }
    }
}

TEST(AssetManifest, MismatchMessageNamesFileFoundAndNeeded)
{
    const ImageRequirement& need = pictureFile(PICTURE_FILM_GRAIN);
    std::string message;
    ASSERT_FALSE(checkImageSize(need, 320, 600, &message));
    EXPECT_EQ(message.find("data/textures/noise.png"), 0u) << message;
    EXPECT_NE(message.find("320×600"), std::string::npos) << message;
    EXPECT_NE(message.find("height at least 800"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(checkImageSize(need, 10, 10, nullptr)) << "the message is optional";
}

}  // namespace
