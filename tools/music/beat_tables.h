// The presentation's beat times, from the timeline's own tables: the music places a percussion
// hit exactly on each (kicks on the opening's flashes, accents on the cube jolts, noise bursts on
// the flight's flashes, stutter hits on the blue-noise cubes' fades).
#pragma once
#include "scenes/beat_tables.h"

namespace music {

using ::blueCubeBeats;
using ::cubeBeats;
using ::flightFlashStarts;
using ::openingBeats;

}  // namespace music
