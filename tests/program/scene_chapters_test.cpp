// Chapters of an exported span, from the scene bounds table: which scenes, from when, and the
// lines --chapters prints.
#include "program/scene_chapters.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneChapters, TheWholePresentationListsEveryScene)
{
    EXPECT_EQ(chapterLines(chaptersForSpan(0, 286)),
              "0:00 opening\n0:32 dunes\n1:22 cubes\n1:54 twister\n2:27 plane flight\n2:44 tower\n"
              "3:00 blue cubes\n3:16 water\n3:33 octopus\n4:22 rain\n");
}

TEST(SceneChapters, ASpanCountsFromItsOwnStart)
{
    const std::vector<Chapter> chapters = chaptersForSpan(100, 150);
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_STREQ(chapters[0].name, "cubes");
    EXPECT_DOUBLE_EQ(chapters[0].start, 0);
    EXPECT_NEAR(chapters[0].end, 14.8, 1e-9);
    EXPECT_STREQ(chapters[1].name, "twister");
    EXPECT_NEAR(chapters[1].start, 14.8, 1e-9);
    EXPECT_NEAR(chapters[1].end, 47.5, 1e-9);
    EXPECT_STREQ(chapters[2].name, "plane flight");
    EXPECT_NEAR(chapters[2].end, 50, 1e-9);
    EXPECT_EQ(chapterLines(chapters), "0:00 cubes\n0:14 twister\n0:47 plane flight\n");
}

TEST(SceneChapters, EdgesOfTheTimeline)
{
    // Before 0 the opening runs; past the music's end the rain goes on.
    const std::vector<Chapter> early = chaptersForSpan(-5, 10);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_STREQ(early[0].name, "opening");
    EXPECT_DOUBLE_EQ(early[0].end, 15);
    const std::vector<Chapter> late = chaptersForSpan(280, 300);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_STREQ(late[0].name, "rain");
    EXPECT_DOUBLE_EQ(late[0].end, 20);
    // A span ending exactly where a scene starts does not show it.
    EXPECT_EQ(chaptersForSpan(30, 32.5).size(), 1u);
    EXPECT_EQ(chapterLines(chaptersForSpan(0, 4000)).substr(0, 12), "0:00 opening");
}

TEST(SceneChapters, MetadataHoldsMillisecondsAndTitles)
{
    EXPECT_EQ(chapterMetadata(chaptersForSpan(80, 84)),
              ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=2100\ntitle=dunes\n"
              "[CHAPTER]\nTIMEBASE=1/1000\nSTART=2100\nEND=4000\ntitle=cubes\n");
}

}  // namespace
