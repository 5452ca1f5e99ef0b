// The scene table that the timeline, the music generator and the sanitizer script share: the
// scenes tile the timeline without gaps or overlaps, and each block begins with its first scene.
#include "scenes/scene_bounds.h"
#include "scenes/timeline.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SceneBounds, ScenesTileTheTimelineInOrder)
{
    EXPECT_EQ(SCENE_BOUNDS[0].start, 0.0);
    std::set<std::string> names;
    for (int i = 0; i < SCENE_COUNT; ++i) {
        const SceneBounds& scene = SCENE_BOUNDS[i];
        SCOPED_TRACE(scene.name);
        EXPECT_EQ(int(scene.id), i) << "indexed by its id";
        EXPECT_TRUE(names.insert(scene.name).second) << "named twice";
        EXPECT_LT(scene.start, scene.end);
        if (i + 1 < SCENE_COUNT) {
            EXPECT_EQ(scene.end, SCENE_BOUNDS[i + 1].start) << "a gap or an overlap";
        }
    }
    EXPECT_EQ(SCENE_BOUNDS[SCENE_COUNT - 1].end, TIMELINE_END_SECONDS);
}

// The times the presentation's script gives each scene, typed here once, not read from the
// table: the table and the block chosen for a time must both agree with them.
TEST(SceneBounds, EachBlockRunsFromItsScenesStart)
{
    constexpr double NO_END = -1.0;  // the last scene draws on for every later time
    struct Case {
        SceneId scene;
        double start;
        double end;
        TimelineBlock block;
    } cases[] = {
        {SCENE_OPENING, 0.0, 32.5, BLOCK_OPENING},       {SCENE_DUNES, 32.5, 82.1, BLOCK_DUNES},
        {SCENE_CUBES, 82.1, 114.8, BLOCK_CUBES},         {SCENE_TWISTER, 114.8, 147.5, BLOCK_TWISTER},
        {SCENE_PLANE_FLIGHT, 147.5, 164.0, BLOCK_FINAL}, {SCENE_TOWER, 164.0, 180.4, BLOCK_FINAL},
        {SCENE_BLUE_CUBES, 180.4, 196.8, BLOCK_FINAL},   {SCENE_WATER, 196.8, 213.0, BLOCK_FINAL},
        {SCENE_OCTOPUS, 213.0, 262.4, BLOCK_FINAL},      {SCENE_RAIN, 262.4, NO_END, BLOCK_FINAL},
    };
    ASSERT_EQ(sizeof cases / sizeof cases[0], size_t(SCENE_COUNT));
    for (const Case& c : cases) {
        SCOPED_TRACE(SCENE_BOUNDS[c.scene].name);
        EXPECT_EQ(sceneStart(c.scene), c.start);
        if (c.end != NO_END) {
            EXPECT_EQ(sceneEnd(c.scene), c.end);
        }
        // Just inside both ends, away from the float rounding the timeline test pins down.
        EXPECT_EQ(chooseTimelineBlock(float(c.start + 0.01)), c.block);
        EXPECT_EQ(chooseTimelineBlock(float((c.end != NO_END ? c.end : 1000.0) - 0.01)), c.block);
    }
    // Before the start, as a seek back near it may ask for: still the opening.
    EXPECT_EQ(chooseTimelineBlock(-3.0f), BLOCK_OPENING);
}

}  // namespace
