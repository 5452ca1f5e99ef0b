// Lead: two saws a few cents apart, one to each side, over a pulse an octave below, through a
// gently resonant low-pass; vibrato fades in when a note is held. It sings the main theme.
#include <algorithm>

#include "core/portable_math.h"
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

struct LeadVoice : Voice {
    Phasor sawLeft, sawRight, sub, vibrato;
    StateVariableFilter filter;
    AdsrEnvelope amplitude;
    DecayEnvelope filterSweep;
    float noteHz = 0, cutoffBase = 0, q = 0, level = 0, pan = 0;
    int age = 0, untilRetune = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames; ++i, ++age) {
            if (--untilRetune <= 0) {
                // Vibrato of up to a seventh of a semitone, fading in after a quarter second.
                float depth = std::clamp((age - 0.25f * SAMPLE_RATE) / (0.4f * SAMPLE_RATE), 0.0f, 1.0f);
                float bend = portable::exp2f(0.14f * depth * sineOfTurns(vibrato.phase) / 12.0f);
                setFrequency(sawLeft, noteHz * bend * 0.9965f);
                setFrequency(sawRight, noteHz * bend * 1.0035f);
                setFrequency(sub, 0.5f * noteHz * bend);
                tuneFilter(filter, cutoffBase * (1.0f + 1.5f * filterSweep.level), q);
                untilRetune = CONTROL_INTERVAL;
            }
            nextDecay(filterSweep);
            vibrato.phase += vibrato.increment;
            if (vibrato.phase >= 1.0f)
                vibrato.phase -= 1.0f;
            float l = nextSaw(sawLeft);
            float r = nextSaw(sawRight);
            float s = 0.45f * nextPulse(sub, 0.5f);
            // One filter for the sum keeps the cost low; the sides differ by the saws' beat.
            float mid = lowPass(filter, 0.5f * (l + r) + s);
            float side = 0.25f * (l - r);
            float env = nextAdsr(amplitude) * level;
            left[i] += (mid * (1.0f - pan) + side) * env;
            right[i] += (mid * (1.0f + pan) - side) * env;
        }
        return !adsrFinished(amplitude);
    }
};

}  // namespace

std::unique_ptr<Voice> makeLead(const NoteEvent& event)
{
    auto voice = std::make_unique<LeadVoice>();
    voice->noteHz = noteToHz(event.pitch);
    setFrequency(voice->vibrato, 5.3f);
    voice->cutoffBase = voice->noteHz * (2.0f + 8.0f * event.brightness);
    voice->filterSweep = makeDecay(0.15f);
    voice->q = event.resonance;
    voice->pan = event.pan;
    AdsrSettings shape;
    shape.attack = event.attack;
    shape.decay = 0.5f;
    shape.sustain = 0.75f;
    shape.release = event.release;
    voice->amplitude = makeAdsr(shape, event.length);
    voice->level = 0.22f * event.velocity;
    return voice;
}

}  // namespace music
