// Pluck: a saw and a narrow pulse through a low-pass that snaps open at the attack and closes
// within a tenth of a second, under a fast-falling level. The arpeggios are made of these.
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

struct PluckVoice : Voice {
    Phasor saw, pulse;
    StateVariableFilter filter;
    AdsrEnvelope amplitude;
    DecayEnvelope filterSnap;
    float noteHz = 0, snapDepth = 0, q = 0, gainLeft = 0, gainRight = 0;
    int untilRetune = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames; ++i) {
            float snap = nextDecay(filterSnap);
            if (--untilRetune <= 0) {
                tuneFilter(filter, noteHz * (1.0f + snapDepth * snap) + 150.0f, q);
                untilRetune = CONTROL_INTERVAL;
            }
            float x = nextSaw(saw) + 0.5f * nextPulse(pulse, 0.25f);
            float y = lowPass(filter, x) * nextAdsr(amplitude);
            left[i] += y * gainLeft;
            right[i] += y * gainRight;
        }
        return !adsrFinished(amplitude);
    }
};

}  // namespace

std::unique_ptr<Voice> makePluck(const NoteEvent& event)
{
    auto voice = std::make_unique<PluckVoice>();
    voice->noteHz = noteToHz(event.pitch);
    setFrequency(voice->saw, voice->noteHz);
    setFrequency(voice->pulse, voice->noteHz * 1.004f);
    voice->filterSnap = makeDecay(0.07f + 0.1f * event.brightness);
    voice->snapDepth = 2.0f + 22.0f * event.brightness;
    voice->q = event.resonance;
    AdsrSettings shape;
    shape.attack = 0.002f;
    shape.decay = 0.22f;
    shape.sustain = 0.0f;
    shape.release = event.release;
    voice->amplitude = makeAdsr(shape, event.length);
    panGains(event.pan, &voice->gainLeft, &voice->gainRight);
    voice->gainLeft *= 0.3f * event.velocity;
    voice->gainRight *= 0.3f * event.velocity;
    return voice;
}

}  // namespace music
