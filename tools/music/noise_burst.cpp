// Noise burst: a wide blast of noise that starts at full level and falls away over `length`
// seconds while its low-pass closes from a hiss to a rumble, the sound of a flash of static.
#include <cmath>

#include "core/portable_math.h"
#include "tools/music/filtered_noise_voice.h"

namespace music {

namespace {

struct NoiseBurstVoice : FilteredNoiseVoice {
    void retune(float progress) override
    {
        float cutoff = 14000.0f * portable::exp2f(-progress * 4.3f);  // 14 kHz down to 700 Hz
        tuneFilter(filterLeft, cutoff, 0.9f);
        tuneFilter(filterRight, cutoff, 0.9f);
    }

    float gain(float progress) const override
    {
        float fall = 1.0f - progress;
        return fall * fall * level;
    }
};

}  // namespace

std::unique_ptr<Voice> makeNoiseBurst(const NoteEvent& event)
{
    auto voice = std::make_unique<NoiseBurstVoice>();
    startFilteredNoise(*voice, event, 15485863u, 0.5f);
    voice->filterOutput = lowPass;
    return voice;
}

}  // namespace music
