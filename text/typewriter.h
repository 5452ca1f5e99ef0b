// The typewriter's state: one record for the whole program, shared by every set that types.
//
// It only moves forward and is never reset by the presentation, not even by a seek: after a
// backward seek the text waits (cursor only) until the tick catches up. Tests reset it.
#pragma once
#include <cstdint>

struct TypewriterState {
    bool started = false;           // set on the first call of ImageSet::typeTextLines
    int32_t lineStartTick = 0;      // tick at which the current line began to be typed
    int32_t currentLine = 0;        // number of the line being typed
    bool lineDoneRecorded = false;  // lineDoneTime has been taken for the current line
    float lineDoneTime = 0.0f;      // demo time at which the current line was first complete
};

const TypewriterState& typewriterState();

// Back to the state before the first call (tests only).
void resetTypewriter();

// Glyph index of a character: codes from 'a' up select code − 0x60, everything else (and any
// code without a glyph in a font of glyphCount images) glyph 0.
int glyphIndex(char code, int glyphCount);
