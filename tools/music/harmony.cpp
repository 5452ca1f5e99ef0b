// Chord tones and voicings.
#include "tools/music/harmony.h"

#include <cassert>

namespace music {

Chord chordOfBar(const Progression& progression, int bar) {
    assert(!progression.empty());
    int count = static_cast<int>(progression.size());
    return progression[((bar % count) + count) % count];
}

int chordTone(Chord chord, int index, int lowest) {
    static const int MINOR[3] = {0, 3, 7};
    static const int MAJOR[3] = {0, 4, 7};
    int root = lowest + ((chord.pitchClass - lowest) % 12 + 12) % 12;
    const int* tones = chord.minor ? MINOR : MAJOR;
    return root + tones[index % 3] + 12 * (index / 3);
}

int bassRoot(Chord chord) { return chordTone(chord, 0, 33); }

std::vector<int> padVoicing(Chord chord) {
    // Root from F#3 upward, then the third, the fifth and the root again: an open, warm spread.
    int root = chordTone(chord, 0, 54);
    return {root - 12, chordTone(chord, 1, root), chordTone(chord, 2, root), root + 12};
}

}  // namespace music
