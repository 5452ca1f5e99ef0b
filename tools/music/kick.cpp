// Kick drum: a sine whose pitch falls fast from a thump to a low boom, a click of noise on the
// attack, and a little saturation for weight. `length` is the decay time of the boom.
#include "tools/music/envelopes.h"
#include "tools/music/noise_source.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

struct KickVoice : Voice {
    Phasor body;
    NoiseSource noise;
    DecayEnvelope amplitude, sweep, click;
    float topHz = 0, bottomHz = 0, level = 0;
    int remaining = 0;

    bool render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames && remaining > 0; ++i, --remaining) {
            setFrequency(body, bottomHz + topHz * nextDecay(sweep));
            float x = nextSine(body) * nextDecay(amplitude) + nextNoise(noise) * nextDecay(click);
            float y = softClip(1.6f * x) * level;
            left[i] += y;
            right[i] += y;
        }
        return remaining > 0;
    }
};

}  // namespace

std::unique_ptr<Voice> makeKick(const NoteEvent& event)
{
    auto voice = std::make_unique<KickVoice>();
    // pitch 36 gives the usual 50 Hz boom; other pitches tune the whole drum.
    float tune = noteToHz(event.pitch) / noteToHz(36.0f);
    voice->bottomHz = 46.0f * tune;
    voice->topHz = 170.0f * tune;
    voice->sweep = makeDecay(0.028f);
    voice->amplitude = makeDecay(event.length);
    voice->click = makeDecay(0.003f, 0.35f);
    voice->noise = makeNoise(event.seed);
    voice->level = 0.8f * event.velocity;
    voice->remaining = static_cast<int>(event.length * 7.0f * SAMPLE_RATE);
    return voice;
}

}  // namespace music
