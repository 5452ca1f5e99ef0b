// Chords of the piece (D minor and its neighbours) and how instruments voice them: a root for
// the bass, a close four-note voicing for the pads, chord tones counted upward for arpeggios.
#pragma once
#include <vector>

namespace music {

struct Chord {
    int pitchClass;  // 0 = C, 2 = D, ... 11 = B
    bool minor;
};

constexpr Chord CHORD_DM{2, true};
constexpr Chord CHORD_GM{7, true};
constexpr Chord CHORD_BB{10, false};
constexpr Chord CHORD_F{5, false};
constexpr Chord CHORD_C{0, false};
constexpr Chord CHORD_A{9, false};  // the dominant: its C sharp pulls back to D

// One chord per bar.
using Progression = std::vector<Chord>;

// Dm Bb F C, two bars each: the piece's main progression.
const Progression& mainProgression();

// The chord of a bar; bars past the end repeat the progression.
Chord chordOfBar(const Progression& progression, int bar);

// Chord tone number `index` (0 root, 1 third, 2 fifth, 3 root an octave up, ...) taken from
// the lowest root at or above `lowest`.
int chordTone(Chord chord, int index, int lowest);

// Root for the bass, between A1 and G#2 (MIDI 33..44).
int bassRoot(Chord chord);

// Four notes around middle C, for pads and stabs: the root below, a close triad above.
std::vector<int> padVoicing(Chord chord);

}  // namespace music
