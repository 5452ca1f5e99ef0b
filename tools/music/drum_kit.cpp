// Drum presets.
#include "tools/music/drum_kit.h"

namespace music {

NoteEvent kickSound(float velocity) {
    NoteEvent e;
    e.instrument = Instrument::Kick;
    e.pitch = 36;
    e.length = 0.16f;
    e.velocity = velocity;
    e.reverbSend = 0.03f;
    return e;
}

NoteEvent snareSound(float velocity) {
    NoteEvent e;
    e.instrument = Instrument::Snare;
    e.length = 0.12f;
    e.velocity = velocity;
    e.brightness = 0.5f;
    e.pan = 0.05f;
    e.reverbSend = 0.22f;
    return e;
}

NoteEvent closedHatSound(float velocity) {
    NoteEvent e;
    e.instrument = Instrument::ClosedHat;
    e.velocity = velocity;
    e.pan = 0.3f;
    e.reverbSend = 0.05f;
    return e;
}

NoteEvent openHatSound(float velocity) {
    NoteEvent e;
    e.instrument = Instrument::OpenHat;
    e.length = 0.16f;
    e.velocity = velocity;
    e.pan = -0.25f;
    e.reverbSend = 0.1f;
    return e;
}

NoteEvent crashSound(float velocity, float decaySeconds) {
    NoteEvent e;
    e.instrument = Instrument::Crash;
    e.length = decaySeconds;
    e.velocity = velocity;
    e.reverbSend = 0.2f;
    return e;
}

NoteEvent noiseBurstSound(float velocity, float seconds) {
    NoteEvent e;
    e.instrument = Instrument::NoiseBurst;
    e.length = seconds;
    e.velocity = velocity;
    e.reverbSend = 0.25f;
    return e;
}

}  // namespace music
