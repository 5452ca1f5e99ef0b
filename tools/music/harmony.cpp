// The main progression, chord tones and voicings.
#include "tools/music/harmony.h"

#include <cassert>

namespace music {

const Progression& mainProgression()
{
    static const Progression chords = {CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB, CHORD_F, CHORD_F, CHORD_C, CHORD_C};
    return chords;
}

Chord chordOfBar(const Progression& progression, int bar)
{
    assert(!progression.empty());
    int count = static_cast<int>(progression.size());
    return progression[((bar % count) + count) % count];
}

int chordTone(Chord chord, int index, int lowest)
{
    static const int MINOR[3] = {0, 3, 7};
    static const int MAJOR[3] = {0, 4, 7};
    int root = lowest + ((chord.pitchClass - lowest) % 12 + 12) % 12;
    const int* tones = chord.minor ? MINOR : MAJOR;
    return root + tones[index % 3] + 12 * (index / 3);
}

int bassRoot(Chord chord)
{
    return chordTone(chord, 0, 33);
}

std::vector<int> padVoicing(Chord chord)
{
    // The root low (C3..B3) under the three chord tones packed into the octave from C4: each
    // upper voice moves by a step or two from chord to chord instead of leaping.
    return {chordTone(chord, 0, 48), chordTone(chord, 0, 60), chordTone(chord, 1, 60), chordTone(chord, 2, 60)};
}

}  // namespace music
