// The tonal part writers.
#include "tools/music/parts.h"

#include <cmath>
#include <cstring>

#include "core/portable_math.h"
#include "tools/music/theme.h"

namespace music {

// Turns chord progressions and the theme into note events, appended to the writer's score in call
// order rather than time order. The bar-based writers take the harmony from progression bar
// firstBar + b and place it at firstBeat + 4b, so the place in the harmony and the place in the
// piece are independent. Pads keep their exact beat through addAtBeat, while bass, arpeggio and
// theme notes go through addGridNote and may shift onto an accent. Risers and stabs are placed in
// seconds, with no accent check.
void writePads(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars,
               const PadStyle& style)
{
    int bar = 0;
    while (bar < bars) {
        Chord chord = chordOfBar(progression, firstBar + bar);
        int held = 1;
        // Extends the note while the root and mode stay the same. For chords A A B B the first
        // pass finds held = 2 and writes 8 beats, and the next starts at bar 2.
        while (bar + held < bars) {
            Chord next = chordOfBar(progression, firstBar + bar + held);
            if (next.pitchClass != chord.pitchClass || next.minor != chord.minor)
                break;
            ++held;
        }
        // Each chord gets its own slice of the sweep, so its end value is the next chord's start
        // value. From 0.2 to 0.6 over 8 bars, a chord at bar 2 held for 2 goes from 0.3 to 0.4.
        // Multiplying before dividing keeps bar / bars from becoming an integer division.
        float from = style.brightnessFrom + (style.brightnessTo - style.brightnessFrom) * bar / bars;
        float to = style.brightnessFrom + (style.brightnessTo - style.brightnessFrom) * (bar + held) / bars;
        std::vector<int> notes = padVoicing(chord);
        for (size_t k = 0; k < notes.size(); ++k) {
            NoteEvent e;
            e.instrument = Instrument::Pad;
            e.pitch = static_cast<float>(notes[k] + style.transpose);
            e.velocity = style.velocity * (k == 0 ? 0.6f : 1.0f);  // the low root stays out of the bass's way
            e.brightness = from;
            e.brightnessEnd = to;
            e.attack = style.attack;
            e.release = style.release;
            e.reverbSend = style.reverb;
            e.delaySend = 0.05f;
            addAtBeat(writer, e, firstBeat + bar * 4, held * 4);
        }
        bar += held;
    }
}

namespace {

// Semitones above the bass root. The default covers 'r', and rests never get here because
// writeBassline filters them with isBassNote first.
int bassInterval(char symbol)
{
    switch (symbol) {
    case 'o': return 12;
    case 'f': return 7;
    case 's': return 10;
    default: return 0;
    }
}

// Keep in step with bassInterval: a symbol added only there would be skipped as a rest, and one
// added only here would play the root.
bool isBassNote(char symbol)
{
    return symbol == 'r' || symbol == 'o' || symbol == 'f' || symbol == 's';
}

}  // namespace

void writeBassline(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars,
                   const char* steps, const BassStyle& style)
{
    int count = static_cast<int>(std::strlen(steps));
    // The pattern always fills one bar, so its length sets the step: 16 characters give
    // quarter-beat steps, 8 give half-beat steps.
    double stepBeats = 4.0 / count;
    for (int bar = 0; bar < bars; ++bar) {
        Chord chord = chordOfBar(progression, firstBar + bar);
        for (int step = 0; step < count; ++step) {
            if (!isBassNote(steps[step]))
                continue;
            // Counts the note and the dashes after it, stopping at the end of the pattern, so a
            // hold cannot cross the bar line. A dash at the start of the pattern is silent.
            int held = 1;
            while (step + held < count && steps[step + held] == '-')
                ++held;
            double beat = firstBeat + bar * 4 + step * stepBeats;
            NoteEvent e;
            e.instrument = Instrument::Bass;
            e.pitch = static_cast<float>(bassRoot(chord) + bassInterval(steps[step]));
            e.velocity = style.velocity * (step % 4 == 0 ? 1.0f : 0.85f);
            // One sine cycle per 32 beats, measured from firstBeat: brightest at beat 8, darkest
            // at beat 24 when the swing is positive. A swing larger than the base brightness would
            // go negative, hence the clamp below.
            float sweep = static_cast<float>(portable::sin((beat - firstBeat) * 2.0 * 3.14159265 / 32.0));
            e.brightness = std::fmax(0.0f, style.brightness + style.brightnessSwing * sweep);
            e.resonance = style.resonance;
            e.attack = 0.003f;
            e.release = 0.04f;
            addGridNote(writer, e, beat, held * stepBeats * 0.92);
        }
    }
}

void writeDroneBass(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars)
{
    BassStyle style = bassTone(0.05f, 0.8f);
    style.velocity = 0.7f;
    writeBassline(writer, progression, firstBar, firstBeat, bars, "r---------------", style);
}

void writeArpeggio(ScoreWriter& writer, const Progression& progression, int firstBar, double firstBeat, int bars,
                   const ArpStyle& style)
{
    int toneCount = static_cast<int>(std::strlen(style.tones));
    // Rounding keeps an inexact division from losing a step. A step that does not divide the bar
    // leaves a gap or overruns: 0.75 gives 5 steps, and the last quarter beat stays empty.
    int stepsPerBar = static_cast<int>(std::lround(4.0 / style.stepBeats));
    // Not reset at the bar line, so the figure runs on through chord changes: with 3 tones and 8
    // steps, the second bar begins on the third tone. The tones string must not be empty, since
    // its length is the divisor.
    int index = 0;
    for (int bar = 0; bar < bars; ++bar) {
        Chord chord = chordOfBar(progression, firstBar + bar);
        for (int step = 0; step < stepsPerBar; ++step, ++index) {
            int toneNumber = style.tones[index % toneCount] - '0';
            NoteEvent e;
            e.instrument = Instrument::Pluck;
            e.pitch = static_cast<float>(chordTone(chord, toneNumber, style.lowest));
            e.velocity = style.velocity * (step % 2 == 0 ? 1.0f : 0.75f);
            e.brightness = style.brightness;
            e.resonance = style.resonance;
            e.release = 0.08f;
            e.pan = (index % 2 == 0 ? -1.0f : 1.0f) * style.panSpread;
            e.delaySend = style.delay;
            e.reverbSend = style.reverb;
            addGridNote(writer, e, firstBeat + bar * 4 + step * style.stepBeats, style.stepBeats * style.gate);
        }
    }
}

void writeTheme(ScoreWriter& writer, double firstBeat, double fromThemeBeat, double toThemeBeat, const LeadStyle& style)
{
    for (const ThemeNote& note : mainTheme()) {
        // Only the onset decides: a note already sounding at fromThemeBeat is left out, and one
        // starting just before toThemeBeat keeps its full length.
        if (note.beat < fromThemeBeat || note.beat >= toThemeBeat)
            continue;
        NoteEvent e;
        e.instrument = Instrument::Lead;
        e.pitch = static_cast<float>(note.pitch + style.transpose);
        e.velocity = style.velocity;
        e.brightness = style.brightness;
        e.resonance = 1.2f;
        e.attack = 0.012f;
        e.release = 0.18f;
        e.delaySend = style.delay;
        e.reverbSend = style.reverb;
        addGridNote(writer, e, firstBeat + note.beat - fromThemeBeat, note.length * 0.95);
    }
}

void writeRiser(ScoreWriter& writer, double endBeat, double lengthBeats, float velocity)
{
    NoteEvent e;
    e.instrument = Instrument::Riser;
    e.velocity = velocity;
    e.reverbSend = 0.3f;
    // Both ends are converted separately, so the riser still lands on endBeat when the tempo
    // changes along the way.
    double start = secondsAt(writer, endBeat - lengthBeats);
    e.length = static_cast<float>(secondsAt(writer, endBeat) - start);
    addAtSeconds(writer, e, start);
}

void writeStab(ScoreWriter& writer, Chord chord, double seconds, float velocity, float length)
{
    for (int note : padVoicing(chord)) {
        NoteEvent e;
        e.instrument = Instrument::Pad;
        e.pitch = static_cast<float>(note + 12);
        e.velocity = velocity;
        e.brightness = 0.85f;
        e.brightnessEnd = 0.6f;
        e.attack = 0.002f;
        e.release = 0.12f;
        e.length = length;
        e.resonance = 1.4f;
        e.reverbSend = 0.35f;
        e.delaySend = 0.25f;
        addAtSeconds(writer, e, seconds);
    }
}

}  // namespace music
