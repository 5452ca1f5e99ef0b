// Noise riser: two noise streams through band-passes whose centre climbs from a low rush to a
// hiss over `length` seconds while the level swells; it stops dead at the section it leads to.
#include <cmath>

#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/voice.h"

namespace music {

namespace {

struct RiserVoice : Voice {
    NoiseSource noiseLeft, noiseRight;
    StateVariableFilter filterLeft, filterRight;
    float level = 0;
    int total = 0, age = 0, untilRetune = 0;

    bool render(float* left, float* right, int frames) override {
        for (int i = 0; i < frames && age < total; ++i, ++age) {
            float progress = static_cast<float>(age) / total;
            if (--untilRetune <= 0) {
                float centre = 250.0f * std::exp2(progress * 5.2f);  // 250 Hz to about 9 kHz
                tuneFilter(filterLeft, centre, 2.2f);
                tuneFilter(filterRight, centre * 1.07f, 2.2f);
                untilRetune = CONTROL_INTERVAL;
            }
            // Swell as the square of the progress; the last 5 ms close the gate without a click.
            float tail = std::min(1.0f, (total - age) / (0.005f * SAMPLE_RATE));
            float gain = progress * progress * tail * level;
            left[i] += bandPass(filterLeft, nextNoise(noiseLeft)) * gain;
            right[i] += bandPass(filterRight, nextNoise(noiseRight)) * gain;
        }
        return age < total;
    }
};

}  // namespace

std::unique_ptr<Voice> makeRiser(const NoteEvent& event) {
    auto voice = std::make_unique<RiserVoice>();
    voice->noiseLeft = makeNoise(event.seed);
    voice->noiseRight = makeNoise(event.seed + 104729u);
    voice->total = static_cast<int>(event.length * SAMPLE_RATE);
    voice->level = 0.6f * event.velocity;
    return voice;
}

}  // namespace music
