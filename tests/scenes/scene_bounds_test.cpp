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

TEST(SceneBounds, EachBlockRunsFromItsScenesStart)
{
    struct Case {
        SceneId scene;
        TimelineBlock block;
    } cases[] = {
        {SCENE_OPENING, BLOCK_OPENING},  {SCENE_DUNES, BLOCK_DUNES},        {SCENE_CUBES, BLOCK_CUBES},
        {SCENE_TWISTER, BLOCK_TWISTER},  {SCENE_PLANE_FLIGHT, BLOCK_FINAL}, {SCENE_TOWER, BLOCK_FINAL},
        {SCENE_BLUE_CUBES, BLOCK_FINAL}, {SCENE_WATER, BLOCK_FINAL},        {SCENE_OCTOPUS, BLOCK_FINAL},
        {SCENE_RAIN, BLOCK_FINAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SCENE_BOUNDS[c.scene].name);
        // Just inside both ends, away from the float rounding the timeline test pins down.
        EXPECT_EQ(chooseTimelineBlock(float(sceneStart(c.scene) + 0.01)), c.block);
        EXPECT_EQ(chooseTimelineBlock(float(sceneEnd(c.scene) - 0.01)), c.block);
    }
}

}  // namespace
