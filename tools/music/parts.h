// Writers for the tonal parts of the arrangement: pads that follow a progression, bass lines
// and arpeggios from step patterns, the theme, risers and chord stabs. Each turns a few musical
// settings into events through the score writer.
#pragma once
#include "tools/music/harmony.h"
#include "tools/music/score_writer.h"

namespace music {

struct PadStyle {
    float brightnessFrom = 0.4f;  // at the first bar
    float brightnessTo = 0.4f;    // at the end of the last bar
    float velocity = 1.0f;
    float attack = 0.6f;
    float release = 1.2f;
    float reverb = 0.45f;
    int transpose = 0;  // semitones
};

// Pads for `bars` bars from `firstBeat`, bar b taking progression bar `firstBar` + b; a chord
// held over several bars is one long note.
void writePads(ScoreWriter& writer, const Progression& progression, int firstBar,
               double firstBeat, int bars, const PadStyle& style);

struct BassStyle {
    float brightness = 0.3f;
    float resonance = 0.8f;
    float velocity = 1.0f;
    float brightnessSwing = 0.0f;  // slow sweep of the brightness, over eight bars
};

// A bass line from a step pattern per bar: 'r' root, 'o' octave, 'f' fifth, 's' minor seventh,
// '-' holds the previous note, anything else is a rest.
void writeBassline(ScoreWriter& writer, const Progression& progression, int firstBar,
                   double firstBeat, int bars, const char* steps, const BassStyle& style);

struct ArpStyle {
    double stepBeats = 0.5;
    const char* tones = "0234";  // chord tone numbers, cycled (see chordTone)
    int lowest = 62;
    float brightness = 0.4f;
    float velocity = 1.0f;
    float gate = 0.8f;  // fraction of a step the note is held
    float delay = 0.3f;
    float reverb = 0.25f;
    float panSpread = 0.35f;  // notes alternate left and right by this much
    float resonance = 1.0f;
};

void writeArpeggio(ScoreWriter& writer, const Progression& progression, int firstBar,
                   double firstBeat, int bars, const ArpStyle& style);

struct LeadStyle {
    float velocity = 1.0f;
    float brightness = 0.45f;
    float delay = 0.3f;
    float reverb = 0.3f;
    int transpose = 0;
};

// The notes of the theme whose beats lie in [fromThemeBeat, toThemeBeat), the theme's beat
// `fromThemeBeat` placed at `firstBeat`.
void writeTheme(ScoreWriter& writer, double firstBeat, double fromThemeBeat, double toThemeBeat,
                const LeadStyle& style);

// A noise riser that ends exactly at `endBeat`.
void writeRiser(ScoreWriter& writer, double endBeat, double lengthBeats, float velocity);

// A short bright chord at an exact time.
void writeStab(ScoreWriter& writer, Chord chord, double seconds, float velocity, float length);

}  // namespace music
