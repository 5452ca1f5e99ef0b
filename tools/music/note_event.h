// One sounding event of the score: which instrument plays, when, how long, at what pitch and
// level, where in the stereo field and how much of it goes to the echo and the room. The
// instruments read the shaping fields they need and ignore the rest.
#pragma once
#include <cstdint>
#include <vector>

namespace music {

enum class Instrument {
    Kick,
    Snare,
    ClosedHat,
    OpenHat,
    Crash,
    Bass,
    Pad,
    Pluck,
    Lead,
    Riser,
    NoiseBurst,
};

struct NoteEvent {
    Instrument instrument = Instrument::Kick;
    double start = 0.0;        // seconds from the start of the track
    float length = 0.1f;       // gate length in seconds (drums: decay time)
    float pitch = 60.0f;       // MIDI note number
    float velocity = 1.0f;     // 0..1
    float pan = 0.0f;          // -1 left .. +1 right
    float brightness = 0.5f;   // 0..1: filter opening at the start
    float brightnessEnd = -1;  // 0..1 at the end of the gate; negative: same as the start
    float attack = 0.005f;     // seconds
    float release = 0.1f;      // seconds after the gate closes
    float resonance = 0.7f;    // filter Q
    float reverbSend = 0.0f;   // 0..1
    float delaySend = 0.0f;    // 0..1
    uint32_t seed = 1;         // noise seed of the voice
};

using Score = std::vector<NoteEvent>;

}  // namespace music
