// The shared loop of the noise instruments.
#include "tools/music/filtered_noise_voice.h"

namespace music {

bool FilteredNoiseVoice::render(float* left, float* right, int frames)
{
    // A total of zero skips the loop, so the division below never sees it.
    for (int i = 0; i < frames && age < total; ++i, ++age) {
        float progress = static_cast<float>(age) / total;
        // The countdown starts at zero, so the first sample tunes the filters before they are
        // used. It carries over between calls, keeping the 16-sample spacing whatever the block
        // size.
        if (--untilRetune <= 0) {
            retune(progress);
            untilRetune = CONTROL_INTERVAL;
        }
        float g = gain(progress);
        left[i] += filterOutput(filterLeft, nextNoise(noiseLeft)) * g;
        right[i] += filterOutput(filterRight, nextNoise(noiseRight)) * g;
    }
    return age < total;
}

void startFilteredNoise(FilteredNoiseVoice& voice, const NoteEvent& event, uint32_t rightSeedOffset, float levelScale)
{
    voice.noiseLeft = makeNoise(event.seed);
    voice.noiseRight = makeNoise(event.seed + rightSeedOffset);
    voice.total = static_cast<int>(event.length * SAMPLE_RATE);
    voice.level = levelScale * event.velocity;
}

}  // namespace music
