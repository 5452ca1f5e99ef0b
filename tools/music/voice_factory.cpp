// Picks the instrument maker for a score event.
#include "tools/music/voice.h"

namespace music {

// Chooses a maker by the event's instrument and passes it the whole event; the caller owns the
// returned voice. Both hats share one maker. A value outside the listed cases leaves the switch
// and yields null.
std::unique_ptr<Voice> makeVoice(const NoteEvent& event)
{
    switch (event.instrument) {
    case Instrument::Kick: return makeKick(event);
    case Instrument::Snare: return makeSnare(event);
    case Instrument::ClosedHat:
    case Instrument::OpenHat: return makeHat(event);
    case Instrument::Crash: return makeCrash(event);
    case Instrument::Bass: return makeBass(event);
    case Instrument::Pad: return makePad(event);
    case Instrument::Pluck: return makePluck(event);
    case Instrument::Lead: return makeLead(event);
    case Instrument::Riser: return makeRiser(event);
    case Instrument::NoiseBurst: return makeNoiseBurst(event);
    }
    return nullptr;
}

}  // namespace music
