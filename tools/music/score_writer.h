// Writing the score in beats. The writer holds the tempo map and the accent times (the beat
// tables of the pictures): percussion on the beat grid steps aside where an accent is near, and
// notes on the grid move onto the accent, so the hits the pictures follow stand clear and the
// band plays with them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tools/music/note_event.h"
#include "tools/music/tempo_map.h"

namespace music {

// How close (seconds) a grid event may come to an accent before it yields to it.
constexpr double ACCENT_CLEARANCE = 0.11;

struct ScoreWriter {
    TempoMap tempo;
    std::vector<double> accents;  // ascending
    Score score;
    uint32_t nextSeed = 1;
};

ScoreWriter makeScoreWriter();

double secondsAt(const ScoreWriter& writer, double beat);

// The bar, counted from `firstBeat`, that is sounding at a time.
int barAtSeconds(const ScoreWriter& writer, int firstBeat, double seconds);

// The nearest accent within ACCENT_CLEARANCE of a time, or a negative value when none is.
double accentNear(const ScoreWriter& writer, double seconds);

// An event at an exact time; `length` stays as given (seconds).
void addAtSeconds(ScoreWriter& writer, NoteEvent event, double seconds);

// An event at a beat lasting `lengthBeats` (converted to seconds at that point of the map).
void addAtBeat(ScoreWriter& writer, NoteEvent event, double beat, double lengthBeats);

// A drum hit on the grid, left out when an accent is near; `length` stays in seconds.
void addGridHit(ScoreWriter& writer, NoteEvent event, double beat);

// A note on the grid, moved onto a near accent (keeping its end).
void addGridNote(ScoreWriter& writer, NoteEvent event, double beat, double lengthBeats);

// Hits from a step pattern of sixteenths per bar, repeated over `bars` bars:
// 'x' full velocity, 'o' 0.6, 'g' 0.3 (ghost notes), anything else silent.
void addDrumPattern(ScoreWriter& writer, const NoteEvent& hit, double firstBeat, int bars, const char* steps);

// One drum of a section's kit and its step pattern (as for addDrumPattern).
struct DrumLine {
    NoteEvent hit;
    const char* steps;
};

// Several drum patterns over the same bars, written in the order given.
void addDrumLines(ScoreWriter& writer, double firstBeat, int bars, std::initializer_list<DrumLine> lines);

}  // namespace music
