// Crash cymbal: a cluster of high square waves and two independent noise streams, one per
// side, so the wash is wide; high-passed, with a decay of `length` seconds.
#include "tools/music/envelopes.h"
#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/oscillators.h"
#include "tools/music/voice.h"

namespace music {

namespace {

constexpr float CLUSTER_HZ[6] = {1122.0f, 1478.0f, 1943.0f, 2561.0f, 3371.0f, 4437.0f};

struct CrashVoice : Voice {
    Phasor cluster[6];
    NoiseSource noiseLeft, noiseRight;
    StateVariableFilter filterLeft, filterRight;
    DecayEnvelope decay;
    float gain = 0;
    int attackSamples = 0, age = 0, remaining = 0;

    bool render(float* left, float* right, int frames) override
    {
        // Output is added to the buffers, so when the voice runs out mid-block the rest of the
        // block keeps what other voices wrote.
        for (int i = 0; i < frames && remaining > 0; ++i, --remaining, ++age) {
            float ring = 0.0f;
            for (Phasor& osc : cluster) {
                // The sign of each half turn makes the square wave. The one ring sum feeds both
                // sides, so the tone stays central while the noise spreads.
                ring += osc.phase < 0.5f ? 1.0f : -1.0f;
                advance(osc);
            }
            // Linear fade-in from zero, which avoids a click at the start; 44100 / 500 gives 88
            // samples, about 2 ms.
            float onset = age < attackSamples ? static_cast<float>(age) / attackSamples : 1.0f;
            float level = nextDecay(decay) * onset * gain;
            left[i] += highPass(filterLeft, 0.08f * ring + nextNoise(noiseLeft)) * level;
            right[i] += highPass(filterRight, 0.08f * ring + nextNoise(noiseRight)) * level;
        }
        return remaining > 0;
    }
};

}  // namespace

std::unique_ptr<Voice> makeCrash(const NoteEvent& event)
{
    auto voice = std::make_unique<CrashVoice>();
    for (int k = 0; k < 6; ++k)
        setFrequency(voice->cluster[k], CLUSTER_HZ[k]);
    voice->noiseLeft = makeNoise(event.seed);
    voice->noiseRight = makeNoise(event.seed + 7919u);
    tuneFilter(voice->filterLeft, 4200.0f, 0.8f);
    tuneFilter(voice->filterRight, 4400.0f, 0.8f);
    voice->decay = makeDecay(event.length);
    voice->gain = 0.32f * event.velocity;
    voice->attackSamples = SAMPLE_RATE / 500;
    // The decay is a time constant, so after six of them the level is e^-6, about 0.0025 or -52
    // dB, and stopping there is hardly heard. A length of 1.2 rings for about 7.2 s.
    voice->remaining = static_cast<int>(event.length * 6.0f * SAMPLE_RATE);
    return voice;
}

}  // namespace music
