// Sub bass: a sine for the floor under a saw through a resonant low-pass whose cutoff jumps up
// at each note and falls back (the filter envelope). `brightness` sets how far it jumps,
// `resonance` how much it squelches.
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

struct BassVoice : Voice {
    Phasor sub, saw;
    StateVariableFilter filter;
    AdsrEnvelope amplitude;
    DecayEnvelope filterSweep;
    float noteHz = 0, sweepDepth = 0, q = 0, level = 0;
    int untilRetune = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames; ++i) {
            float sweep = nextDecay(filterSweep);
            if (--untilRetune <= 0) {
                tuneFilter(filter, noteHz * (1.2f + sweepDepth * sweep), q);
                untilRetune = CONTROL_INTERVAL;
            }
            float tone = lowPass(filter, nextSaw(saw));
            float x = 0.75f * nextSine(sub) + 0.55f * tone;
            float y = softClip(1.4f * x) * nextAdsr(amplitude) * level;
            left[i] += y;
            right[i] += y;
        }
        return !adsrFinished(amplitude);
    }
};

}  // namespace

std::unique_ptr<Voice> makeBass(const NoteEvent& event)
{
    auto voice = std::make_unique<BassVoice>();
    voice->noteHz = noteToHz(event.pitch);
    setFrequency(voice->sub, voice->noteHz);
    setFrequency(voice->saw, voice->noteHz * 1.003f);
    AdsrSettings shape;
    shape.attack = event.attack;
    shape.decay = 0.35f;
    shape.sustain = 0.8f;
    shape.release = event.release;
    voice->amplitude = makeAdsr(shape, event.length);
    voice->filterSweep = makeDecay(0.09f + 0.12f * event.brightness);
    voice->sweepDepth = 2.0f + 40.0f * event.brightness;
    voice->q = event.resonance;
    voice->level = 0.55f * event.velocity;
    return voice;
}

}  // namespace music
