// Writers for the tonal parts of the arrangement: pads that follow a progression, bass lines
// and arpeggios from step patterns, the theme, risers and chord stabs. Each turns a few musical
// settings into events through the score writer.
#pragma once
#include "tools/music/harmony.h"
#include "tools/music/part_styles.h"
#include "tools/music/score_writer.h"

namespace music {

// Pads for `bars` bars from `firstBeat`, bar b taking progression bar `firstBar` + b; a chord
// held over several bars is one long note.
void writePads(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars,
               const PadStyle& style);

// A bass line from a step pattern per bar: 'r' root, 'o' octave, 'f' fifth, 's' minor seventh,
// '-' holds the previous note, anything else is a rest.
void writeBassline(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars,
                   const char* steps, const BassStyle& style);

// The dark, soft bass under the calm sections: each bar's root held for the whole bar.
void writeDroneBass(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars);

void writeArpeggio(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars,
                   const ArpStyle& style);

// The notes of the theme whose beats lie in [fromThemeBeat, toThemeBeat), the theme's beat
// `fromThemeBeat` placed at `firstBeat`.
void writeTheme(ScoreWriter& writer, double firstBeat, double fromThemeBeat, double toThemeBeat,
                const LeadStyle& style);

// A noise riser that ends exactly at `endBeat`.
void writeRiser(ScoreWriter& writer, double endBeat, double lengthBeats, float velocity);

// A short bright chord at an exact time.
void writeStab(ScoreWriter& writer, Chord chord, double seconds, float velocity, float length);

}  // namespace music
