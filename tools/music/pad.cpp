// Pad: three detuned saws per note, the outer two pushed to the left and right, each side
// through its own low-pass whose opening glides from `brightness` to `brightnessEnd` over the
// note and breathes with a slow wobble. Short, bright pads serve as chord stabs.
#include <algorithm>
#include <cmath>

#include "core/portable_math.h"
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

// Cutoff for a brightness 0..1: about 150 Hz closed, 13 kHz open, even steps to the ear.
float padCutoff(float brightness)
{
    return 150.0f * portable::exp2f(brightness * 6.5f);
}

struct PadVoice : Voice {
    Phasor sawLeft, sawCentre, sawRight, wobble;
    StateVariableFilter filterLeft, filterRight;
    AdsrEnvelope amplitude;
    float brightness = 0, brightnessStep = 0, q = 0, level = 0;
    int untilRetune = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames; ++i) {
            if (--untilRetune <= 0) {
                float cutoff = padCutoff(brightness + 0.04f * sineOfTurns(wobble.phase));
                tuneFilter(filterLeft, cutoff, q);
                tuneFilter(filterRight, cutoff * 1.03f, q);
                untilRetune = CONTROL_INTERVAL;
            }
            brightness += brightnessStep;
            advance(wobble);
            float centre = nextSaw(sawCentre);
            float l = lowPass(filterLeft, nextSaw(sawLeft) + 0.6f * centre);
            float r = lowPass(filterRight, nextSaw(sawRight) + 0.6f * centre);
            float env = nextAdsr(amplitude) * level;
            left[i] += l * env;
            right[i] += r * env;
        }
        return !adsrFinished(amplitude);
    }
};

}  // namespace

std::unique_ptr<Voice> makePad(const NoteEvent& event)
{
    auto voice = std::make_unique<PadVoice>();
    float hz = noteToHz(event.pitch);
    setFrequency(voice->sawLeft, hz * portable::exp2f(-0.11f / 12.0f));
    setFrequency(voice->sawCentre, hz);
    setFrequency(voice->sawRight, hz * portable::exp2f(0.12f / 12.0f));
    // Free-running analog oscillators never start in step: seeded phases.
    NoiseSource noise = makeNoise(event.seed);
    voice->sawLeft.phase = 0.5f + 0.5f * nextNoise(noise);
    voice->sawRight.phase = 0.5f + 0.5f * nextNoise(noise);
    setFrequency(voice->wobble, 0.23f);
    voice->wobble.phase = 0.5f + 0.5f * nextNoise(noise);
    voice->brightness = event.brightness;
    float end = event.brightnessEnd < 0.0f ? event.brightness : event.brightnessEnd;
    voice->brightnessStep = (end - event.brightness) / std::max(1.0f, event.length * SAMPLE_RATE);
    AdsrSettings shape;
    shape.attack = event.attack;
    shape.decay = 1.0f;
    shape.sustain = 0.85f;
    shape.release = event.release;
    voice->amplitude = makeAdsr(shape, event.length);
    voice->q = event.resonance;
    voice->level = 0.12f * event.velocity;
    return voice;
}

}  // namespace music
