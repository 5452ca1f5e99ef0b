// Drum presets.
#include "tools/music/drum_kit.h"

namespace music {

namespace {

// The fields every drum sets; the rest keep the event's defaults.
NoteEvent drumSound(Instrument instrument, float velocity, float length, float pan, float reverbSend)
{
    NoteEvent e;
    e.instrument = instrument;
    e.velocity = velocity;
    e.length = length;
    e.pan = pan;
    e.reverbSend = reverbSend;
    return e;
}

}  // namespace

NoteEvent kickSound(float velocity)
{
    NoteEvent e = drumSound(Instrument::Kick, velocity, 0.16f, 0.0f, 0.03f);
    e.pitch = 36;
    return e;
}

NoteEvent snareSound(float velocity, float brightness, float length)
{
    NoteEvent e = drumSound(Instrument::Snare, velocity, length, 0.05f, 0.22f);
    e.brightness = brightness;
    return e;
}

// A closed hat's decay is fixed, so its length is never read.
NoteEvent closedHatSound(float velocity)
{
    return drumSound(Instrument::ClosedHat, velocity, 0.1f, 0.3f, 0.05f);
}

NoteEvent openHatSound(float velocity)
{
    return drumSound(Instrument::OpenHat, velocity, 0.16f, -0.25f, 0.1f);
}

NoteEvent crashSound(float velocity, float decaySeconds)
{
    return drumSound(Instrument::Crash, velocity, decaySeconds, 0.0f, 0.2f);
}

NoteEvent noiseBurstSound(float velocity, float seconds)
{
    return drumSound(Instrument::NoiseBurst, velocity, seconds, 0.0f, 0.25f);
}

}  // namespace music
