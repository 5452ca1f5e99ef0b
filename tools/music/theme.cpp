// The notes of the main theme.
#include "tools/music/theme.h"

namespace music {

namespace {

// Note names as MIDI numbers, for reading the melody.
constexpr int Bb4 = 70, C5 = 72, Cs5 = 73, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, Bb5 = 82, C6 = 84, D6 = 86;

}  // namespace

const std::vector<ThemeNote>& mainTheme()
{
    static const std::vector<ThemeNote> notes = {
        // Dm: the call, rising to the fifth
        {0, 1, D5},
        {1, 0.5, E5},
        {1.5, 1.5, F5},
        {3, 0.5, E5},
        {3.5, 0.5, D5},
        {4, 2, A5},
        {6, 1, G5},
        {7, 1, F5},
        // Bb
        {8, 1.5, F5},
        {9.5, 0.5, D5},
        {10, 1, Bb4},
        {11, 1, D5},
        {12, 3, F5},
        {15, 0.5, G5},
        {15.5, 0.5, A5},
        // F
        {16, 1.5, C6},
        {17.5, 0.5, A5},
        {18, 1, F5},
        {19, 1, A5},
        {20, 2, G5},
        {22, 1, F5},
        {23, 1, E5},
        // C: the phrase comes to rest on the third of C
        {24, 1.5, E5},
        {25.5, 0.5, F5},
        {26, 1, G5},
        {27, 1, C5},
        {28, 3, E5},
        // Dm: the answer starts from the top
        {32, 1, A5},
        {33, 0.5, G5},
        {33.5, 1.5, F5},
        {35, 0.5, E5},
        {35.5, 0.5, F5},
        {36, 2, D5},
        {38, 1, E5},
        {39, 1, F5},
        // Bb: the climb to the high D
        {40, 1.5, D6},
        {41.5, 0.5, C6},
        {42, 1, Bb5},
        {43, 1, F5},
        {44, 2, C6},
        {46, 1, Bb5},
        {47, 1, A5},
        // F
        {48, 1.5, A5},
        {49.5, 0.5, G5},
        {50, 1, F5},
        {51, 1, C5},
        {52, 2, F5},
        {54, 1, G5},
        {55, 1, A5},
        // C, then A: the turn back home
        {56, 1.5, G5},
        {57.5, 0.5, F5},
        {58, 1, E5},
        {59, 1, C5},
        {60, 2, E5},
        {62, 1, Cs5},
        {63, 1, E5},
    };
    return notes;
}

const Progression& themeProgression()
{
    static const Progression chords = {
        CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB, CHORD_F, CHORD_F, CHORD_C, CHORD_C,
        CHORD_DM, CHORD_DM, CHORD_BB, CHORD_BB, CHORD_F, CHORD_F, CHORD_C, CHORD_A,
    };
    return chords;
}

}  // namespace music
