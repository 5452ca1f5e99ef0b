// The arrangement's sections, one per scene of the presentation, with the beat and the time at
// which each begins. Sections run in bars of four beats.
#pragma once
#include "scenes/scene_bounds.h"

#include <vector>

namespace music {

enum class SectionKind {
    Intro,      // pads and a slow filter sweep, no drums
    BeatIn,     // a kick on every opening beat, hats between
    Dunes,      // mellow groove with an arpeggio
    Cubes,      // driving drums, accents on the cube beats
    Twister,    // broken beat, resonant bass, bright highs
    Flight,     // full energy, noise bursts on the flashes
    Tower,      // atmospheric half-time
    BlueCubes,  // stutter hits
    Water,      // calm pads and plucks
    Greetings,  // the main theme, full
    Rain,       // the theme alone, fading out
};

struct Section {
    SectionKind kind;
    int startBeat;
    double startSeconds;
    int endBeat;  // the next section's start beat
};

constexpr int BEAT_IN_START = 32;
constexpr int FLIGHT_FIRST_FLASH_BEAT = 289;  // beat 2 of the flight's first bar

// Length of the file; the music has faded to silence by FADE_END_SECONDS.
constexpr double TRACK_SECONDS = TIMELINE_END_SECONDS;
constexpr double FADE_START_SECONDS = 279.0;
constexpr double FADE_END_SECONDS = 285.0;

const std::vector<Section>& presentationSections();

// The section sounding at a beat (the first before beat 0, the last after the end).
const Section& sectionAtBeat(int beat);

}  // namespace music
