// Style makers and the recurring styles.
#include "tools/music/part_styles.h"

namespace music {

// Fields that have no parameter keep the defaults of PadStyle; the other makers here work the same
// way with their own types.
PadStyle padSweep(float brightnessFrom, float brightnessTo, float velocity, float attack)
{
    PadStyle style;
    style.brightnessFrom = brightnessFrom;
    style.brightnessTo = brightnessTo;
    style.velocity = velocity;
    style.attack = attack;
    return style;
}

BassStyle bassTone(float brightness, float resonance)
{
    BassStyle style;
    style.brightness = brightness;
    style.resonance = resonance;
    return style;
}

// The gate is not a parameter, so a caller who needs another one sets it on the returned style, as
// sixteenthArp does.
ArpStyle arpFigure(double stepBeats, const char* tones, int lowest, float brightness, float velocity, float delay)
{
    ArpStyle style;
    style.stepBeats = stepBeats;
    style.tones = tones;
    style.lowest = lowest;
    style.brightness = brightness;
    style.velocity = velocity;
    style.delay = delay;
    return style;
}

ArpStyle sixteenthArp(float brightness, float velocity)
{
    // A step of 0.25 beats puts four steps in a beat; 62 is the D above middle C as a MIDI note.
    ArpStyle style = arpFigure(0.25, "02340234", 62, brightness, velocity, 0.2f);
    style.gate = 0.6f;
    return style;
}

}  // namespace music
