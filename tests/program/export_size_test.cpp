// --size: the values accepted, the ones refused, and where the picture lands in each frame.
#include "program/export_size.h"

#include <gtest/gtest.h>

namespace {

// Two names and three explicit sizes, among them 320x200 and 7680x4320, the smallest and largest
// accepted here.
TEST(ExportSize, NamesAndSizesParse)
{
    const struct {
        const char* text;
        int width, height;
    } good[] = {
        {"1080p", 1920, 1080},   {"2160p", 3840, 2160},     {"320x200", 320, 200},
        {"1280x720", 1280, 720}, {"7680x4320", 7680, 4320},
    };
    for (const auto& test : good) {
        ExportSize size;
        std::string reason;
        ASSERT_TRUE(parseExportSize(test.text, &size, &reason)) << test.text << ": " << reason;
        EXPECT_EQ(size.width, test.width) << test.text;
        EXPECT_EQ(size.height, test.height) << test.text;
    }
}

TEST(ExportSize, SmallOddHugeAndMalformedSizesAreRefused)
{
    // 318x200 and 320x198 fall just below the minimum, 641x480 and 640x481 have an odd side, and
    // 8000x4320 and 7680x4322 go past the maximum. The rest are malformed: capitals, signs,
    // spaces, fractions, extra parts or a side not given.
    const char* bad[] = {"318x200",    "320x198",     "0x0",         "641x480",       "640x481",
                         "8000x4320",  "7680x4322",   "1920",        "1920x",         "x1080",
                         "1920X1080",  "1080P",       "4k",          "+1920x1080",    "1920x-2",
                         " 1920x1080", "1920x1080x2", "1920.0x1080", "99999999x1080", ""};
    for (const char* text : bad) {
        // Starts from 1x1, a size the parser would never accept, so any write to it on refusal
        // would show.
        ExportSize size{1, 1};
        std::string reason;
        EXPECT_FALSE(parseExportSize(text, &size, &reason)) << "'" << text << "'";
        EXPECT_FALSE(reason.empty()) << text;
        EXPECT_EQ(size.width, 1) << "a refused value leaves the size alone";
    }
}

// The picture is 320x200. For 1920x1080 the width allows 6 times and the height 5, so the scale is
// 5 and the picture 1600x1000. The remaining 320 and 80 pixels are halved into left 160 and top
// 40.
TEST(ExportSize, ThePictureIsScaledByTheLargestWholeFactorAndCentred)
{
    const struct {
        ExportSize size;
        int scale, left, top;
    } cases[] = {
        {{1920, 1080}, 5, 160, 40}, {{3840, 2160}, 10, 320, 80}, {{1280, 720}, 3, 160, 60},
        {{320, 200}, 1, 0, 0},      {{1922, 1082}, 5, 161, 41},  {{700, 2000}, 2, 30, 800},
    };
    for (const auto& test : cases) {
        const FrameLayout layout = layoutForSize(test.size);
        EXPECT_FALSE(layout.screenAsShown);
        EXPECT_EQ(layout.width, test.size.width);
        EXPECT_EQ(layout.height, test.size.height);
        EXPECT_EQ(layout.scale, test.scale) << test.size.width << "x" << test.size.height;
        EXPECT_EQ(layout.left, test.left) << test.size.width << "x" << test.size.height;
        EXPECT_EQ(layout.top, test.top) << test.size.width << "x" << test.size.height;
    }
    // A size that was never set means the emulated screen at its own 640x480, not a scaled
    // picture.
    const FrameLayout screen = layoutForSize({});
    EXPECT_TRUE(screen.screenAsShown);
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
}

TEST(ExportSize, ClipsHaveNoBars)
{
    const FrameLayout own = layoutForClip({});
    EXPECT_EQ(own.width, 320);
    EXPECT_EQ(own.height, 200);
    // The scale is found as above, 5 for 1920x1080, but the frame shrinks to the picture:
    // 1600x1000 with nothing to centre, so left and top are 0.
    const FrameLayout hd = layoutForClip({1920, 1080});
    EXPECT_EQ(hd.width, 1600);
    EXPECT_EQ(hd.height, 1000);
    EXPECT_EQ(hd.left, 0);
    EXPECT_EQ(hd.top, 0);
}

}  // namespace
