// How the tonal parts sound: the style of each part writer, makers that take the few values a
// section nearly always chooses (the rarer ones are set by name afterwards), and the styles
// that recur across sections. Which notes the parts play is the writers' business (parts.h).
#pragma once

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

struct BassStyle {
    float brightness = 0.3f;
    float resonance = 0.8f;
    float velocity = 1.0f;
    float brightnessSwing = 0.0f;  // slow sweep of the brightness, over eight bars
};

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

struct LeadStyle {
    float velocity = 1.0f;
    float brightness = 0.45f;
    float delay = 0.3f;
    float reverb = 0.3f;
    int transpose = 0;
};

// Pads whose filter opens (or closes) from `brightnessFrom` to `brightnessTo` over the
// stretch, at `velocity`, fading in over `attack` seconds.
PadStyle padSweep(float brightnessFrom, float brightnessTo, float velocity, float attack);

// A bass of the given filter opening and resonance (0.8 is the plain tone).
BassStyle bassTone(float brightness, float resonance);

// An arpeggio: a step of `stepBeats`, cycling `tones` upward from `lowest`, at `brightness`
// and `velocity`, with `delay` sent to the echo.
ArpStyle arpFigure(double stepBeats, const char* tones, int lowest, float brightness, float velocity, float delay);

// The driving sixteenth arpeggio of the full sections, short-gated and lightly echoed.
ArpStyle sixteenthArp(float brightness, float velocity);

}  // namespace music
