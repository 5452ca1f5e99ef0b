// The beat tables the scenes are laid on (seconds of the music).
#pragma once

constexpr int OPENING_BEAT_COUNT = 32;
constexpr int CUBE_BEAT_COUNT = 38;
constexpr int SPARE_BEAT_COUNT = 32;

extern const float openingBeats[OPENING_BEAT_COUNT];  // the opening's red flashes
extern const float cubeBeats[CUBE_BEAT_COUNT];        // the cube block's jolts
extern const float spareBeats[SPARE_BEAT_COUNT];      // kept with the data; no scene reads it
