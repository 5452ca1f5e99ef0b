// The presentation's scenes in time: one table of where each begins and ends (seconds of the
// music), read by the timeline to pick what runs, by the music generator to place its sections,
// and (through make_music --list-scenes) by scripts that visit every scene.
#pragma once

enum SceneId {
    SCENE_OPENING,  // the first top-level block; negative times run it too
    SCENE_DUNES,
    SCENE_CUBES,
    SCENE_TWISTER,
    SCENE_PLANE_FLIGHT,  // from here on, the six scenes of the last block
    SCENE_TOWER,
    SCENE_BLUE_CUBES,
    SCENE_WATER,
    SCENE_OCTOPUS,
    SCENE_RAIN,  // draws on without an end; its end is only where renders stop
    SCENE_COUNT
};

struct SceneBounds {
    SceneId id;
    const char* name;
    double start;  // inclusive; compared as a 64-bit float against the 32-bit demo time
    double end;    // exclusive: the next scene's start
};

// The music's length: renders stop here by default, and the picture has faded to black by then.
constexpr double TIMELINE_END_SECONDS = 290.0;

// Every scene in order, indexed by SceneId; each ends where the next begins.
extern const SceneBounds SCENE_BOUNDS[SCENE_COUNT];

inline double sceneStart(SceneId id)
{
    return SCENE_BOUNDS[id].start;
}
inline double sceneEnd(SceneId id)
{
    return SCENE_BOUNDS[id].end;
}
