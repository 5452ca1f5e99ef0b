// The beat tables the scenes are laid on (seconds of the music). The music generator places a
// percussion hit exactly on each of them, so every flash and jolt lands on an audible beat.
#pragma once

constexpr int OPENING_BEAT_COUNT = 32;
constexpr int CUBE_BEAT_COUNT = 38;
constexpr int SPARE_BEAT_COUNT = 32;

extern const float openingBeats[OPENING_BEAT_COUNT];  // the opening's red flashes
extern const float cubeBeats[CUBE_BEAT_COUNT];        // the cube block's jolts
extern const float spareBeats[SPARE_BEAT_COUNT];      // the presentation lists it; no scene reads it

constexpr int FLIGHT_FLASH_COUNT = 16;
constexpr int BLUE_CUBE_BEAT_COUNT = 7;

// Starts of the plane flight's noise flashes and of the blue-noise cube scene's fades from black
// (window bounds, compared as doubles like every other bound of the timeline).
extern const double flightFlashStarts[FLIGHT_FLASH_COUNT];
extern const double blueCubeBeats[BLUE_CUBE_BEAT_COUNT];
