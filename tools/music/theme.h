// The main theme: a sixteen-bar melody in D minor over Dm Bb F C (two bars each), answered
// by a second half that climbs and ends on the dominant. Its first half is sung in the
// flight, the whole in the greetings, and the first half alone in the rain.
#pragma once
#include <vector>

#include "tools/music/harmony.h"

namespace music {

struct ThemeNote {
    double beat;    // from the start of the theme
    double length;  // beats
    int pitch;      // MIDI
};

const std::vector<ThemeNote>& mainTheme();  // 64 beats

// The chords under the theme, one per bar (16 bars).
const Progression& themeProgression();

}  // namespace music
