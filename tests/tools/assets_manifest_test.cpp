// The size table that the generator writes by and start-up checks against: lookups, the
// bounds of a requirement and the one-line message for a picture that does not fit.
#include "demo/asset_manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(AssetManifest, EveryPathIsListedOnceAndFound)
{
    std::set<std::string> seen;
    for (const ImageRequirement& need : imageRequirements()) {
        SCOPED_TRACE(need.path);
        EXPECT_TRUE(seen.insert(need.path).second) << "listed twice";
        EXPECT_EQ(findImageRequirement(need.path), &need);
        EXPECT_LE(need.minWidth, need.maxWidth);
        EXPECT_LE(need.minHeight, need.maxHeight);
        EXPECT_NE(std::string(need.reason), "");
    }
    // The typewriter font: the space and the 26 letters named by their hexadecimal codes.
    EXPECT_NE(findImageRequirement("data/fonts/agency_fb_23/0.png"), nullptr);
    for (int code = 0x61; code <= 0x7A; ++code) {
        char path[64];
        std::snprintf(path, sizeof path, "data/fonts/agency_fb_23/%x.png", code);
        EXPECT_NE(findImageRequirement(path), nullptr) << path;
    }
    EXPECT_EQ(findImageRequirement("data/textures/missing.png"), nullptr);
    EXPECT_EQ(findImageRequirement("textures/noise.png"), nullptr) << "paths are matched whole";
    EXPECT_STREQ(MUSIC_PATH, "tolmefixed.ogg");
    EXPECT_EQ(modelFiles().size(), 12u);
}

TEST(AssetManifest, SizesAreCheckedAgainstBothBounds)
{
    struct Case {
        const char* path;
        int width, height;
        bool fits;
    };
    const Case cases[] = {
        {"data/am/cubemask.png", 320, 200, true},     // exact size
        {"data/am/cubemask.png", 321, 200, false},
        {"data/am/cubemask.png", 320, 199, false},
        {"data/textures/noise.png", 320, 800, true},  // minimum height only
        {"data/textures/noise.png", 320, 4000, true},
        {"data/textures/noise.png", 320, 799, false},
        {"data/soft/gr.png", 256, 256, true},         // exact width, open height
        {"data/soft/gr.png", 320, 256, false},        // read with a row stride of 256
        {"data/sprites/linebar2.png", 320, 8, true},  // at most 320 wide, 8 tall
        {"data/sprites/linebar2.png", 320, 9, false},
        {"data/textures/widepic3.png", 1343, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const ImageRequirement* need = findImageRequirement(c.path);
        ASSERT_NE(need, nullptr);
        std::string message = "untouched";
        EXPECT_EQ(checkImageSize(*need, c.width, c.height, &message), c.fits);
        if (c.fits) {
            EXPECT_EQ(message, "untouched");
        }
    }
}

TEST(AssetManifest, MismatchMessageNamesFileFoundAndNeeded)
{
    const ImageRequirement* need = findImageRequirement("data/textures/noise.png");
    ASSERT_NE(need, nullptr);
    std::string message;
    ASSERT_FALSE(checkImageSize(*need, 320, 600, &message));
    EXPECT_EQ(message.find("data/textures/noise.png"), 0u) << message;
    EXPECT_NE(message.find("320×600"), std::string::npos) << message;
    EXPECT_NE(message.find("height at least 800"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(checkImageSize(*need, 10, 10, nullptr)) << "the message is optional";
}

}  // namespace
