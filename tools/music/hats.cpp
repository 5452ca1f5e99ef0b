// Hi-hats: six detuned square waves (the metallic ring of an analog hat) mixed with noise and
// high-passed. A closed hat dies in a few hundredths of a second; an open one rings for
// `length` seconds.
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

constexpr float METAL_HZ[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};

struct HatVoice : Voice {
    Phasor metal[6];
    NoiseSource noise;
    StateVariableFilter highCut, shimmer;
    DecayEnvelope decay;
    float gainLeft = 0, gainRight = 0;
    int remaining = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames && remaining > 0; ++i, --remaining) {
            float ring = 0.0f;
            for (Phasor& osc : metal) {
                ring += osc.phase < 0.5f ? 1.0f : -1.0f;
                advance(osc);
            }
            float x = 0.12f * ring + nextNoise(noise);
            float y = highPass(highCut, x);
            y += 0.5f * bandPass(shimmer, y);
            y *= nextDecay(decay);
            left[i] += y * gainLeft;
            right[i] += y * gainRight;
        }
        return remaining > 0;
    }
};

}  // namespace

std::unique_ptr<Voice> makeHat(const NoteEvent& event)
{
    auto voice = std::make_unique<HatVoice>();
    for (int k = 0; k < 6; ++k)
        setFrequency(voice->metal[k], METAL_HZ[k] * 4.0f);
    voice->noise = makeNoise(event.seed);
    tuneFilter(voice->highCut, 6500.0f + 3000.0f * event.brightness, 0.9f);
    tuneFilter(voice->shimmer, 10500.0f, 2.0f);
    float decaySeconds = event.instrument == Instrument::OpenHat ? event.length : 0.028f;
    voice->decay = makeDecay(decaySeconds);
    panGains(event.pan, &voice->gainLeft, &voice->gainRight);
    voice->gainLeft *= 0.45f * event.velocity;
    voice->gainRight *= 0.45f * event.velocity;
    voice->remaining = static_cast<int>(decaySeconds * 7.0f * SAMPLE_RATE);
    return voice;
}

}  // namespace music
