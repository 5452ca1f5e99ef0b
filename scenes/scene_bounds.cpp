/*
 * Supplies the fixed times that sceneStart and sceneEnd look up.
 */
#include "scenes/scene_bounds.h"

// Those lookups index by SceneId without a range check, so the rows must keep the enum's order.
// Moving a boundary such as 82.1 means changing two rows.
const SceneBounds SCENE_BOUNDS[SCENE_COUNT] = {
    {SCENE_OPENING, "opening", 0.0, 32.5},
    {SCENE_DUNES, "dunes", 32.5, 82.1},
    {SCENE_CUBES, "cubes", 82.1, 114.8},
    {SCENE_TWISTER, "twister", 114.8, 147.5},
    {SCENE_PLANE_FLIGHT, "plane flight", 147.5, 164.0},
    {SCENE_TOWER, "tower", 164.0, 180.4},
    {SCENE_BLUE_CUBES, "blue cubes", 180.4, 196.8},
    {SCENE_WATER, "water", 196.8, 213.0},
    {SCENE_OCTOPUS, "octopus", 213.0, 262.4},
    {SCENE_RAIN, "rain", 262.4, TIMELINE_END_SECONDS},
};
