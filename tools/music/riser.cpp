// Noise riser: two noise streams through band-passes whose centre climbs from a low rush to a
// hiss over `length` seconds while the level swells; it stops dead at the section it leads to.
#include <algorithm>
#include <cmath>

#include "core/portable_math.h"
#include "tools/music/filtered_noise_voice.h"

namespace music {

namespace {

struct RiserVoice : FilteredNoiseVoice {
    void retune(float progress) override
    {
        float centre = 250.0f * portable::exp2f(progress * 5.2f);  // 250 Hz to about 9 kHz
        tuneFilter(filterLeft, centre, 2.2f);
        tuneFilter(filterRight, centre * 1.07f, 2.2f);
    }

    // Swell as the square of the progress; the last 5 ms close the gate without a click.
    float gain(float progress) const override
    {
        float tail = std::min(1.0f, (total - age) / (0.005f * SAMPLE_RATE));
        return progress * progress * tail * level;
    }
};

}  // namespace

std::unique_ptr<Voice> makeRiser(const NoteEvent& event)
{
    auto voice = std::make_unique<RiserVoice>();
    startFilteredNoise(*voice, event, 104729u, 0.6f);
    voice->filterOutput = bandPass;
    return voice;
}

}  // namespace music
