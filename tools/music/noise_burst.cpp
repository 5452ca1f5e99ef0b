// Noise burst: a wide blast of noise that starts at full level and falls away over `length`
// seconds while its low-pass closes from a hiss to a rumble, the sound of a flash of static.
#include <cmath>

#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/voice.h"

namespace music {

namespace {

struct NoiseBurstVoice : Voice {
    NoiseSource noiseLeft, noiseRight;
    StateVariableFilter filterLeft, filterRight;
    float level = 0;
    int total = 0, age = 0, untilRetune = 0;

    bool render(float* left, float* right, int frames) override {
        for (int i = 0; i < frames && age < total; ++i, ++age) {
            float progress = static_cast<float>(age) / total;
            if (--untilRetune <= 0) {
                float cutoff = 14000.0f * std::exp2(-progress * 4.3f);  // 14 kHz down to 700 Hz
                tuneFilter(filterLeft, cutoff, 0.9f);
                tuneFilter(filterRight, cutoff, 0.9f);
                untilRetune = CONTROL_INTERVAL;
            }
            float fall = 1.0f - progress;
            float gain = fall * fall * level;
            left[i] += lowPass(filterLeft, nextNoise(noiseLeft)) * gain;
            right[i] += lowPass(filterRight, nextNoise(noiseRight)) * gain;
        }
        return age < total;
    }
};

}  // namespace

std::unique_ptr<Voice> makeNoiseBurst(const NoteEvent& event) {
    auto voice = std::make_unique<NoiseBurstVoice>();
    voice->noiseLeft = makeNoise(event.seed);
    voice->noiseRight = makeNoise(event.seed + 15485863u);
    voice->total = static_cast<int>(event.length * SAMPLE_RATE);
    voice->level = 0.5f * event.velocity;
    return voice;
}

}  // namespace music
