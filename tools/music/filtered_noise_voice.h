// The body shared by the noise instruments (the burst and the riser): two independent noise
// streams, one per side, each through its own state-variable filter. The loop retunes the
// filters at the control rate and scales every sample by a gain; an instrument says how its
// filters sweep, how its level moves and which filter output it hears. It does not own the
// crash, whose noise is mixed with a tone before its filter.
#pragma once
#include <cstdint>

#include "tools/music/filters.h"
#include "tools/music/noise_source.h"
#include "tools/music/voice.h"

namespace music {

struct FilteredNoiseVoice : Voice {
    NoiseSource noiseLeft, noiseRight;
    StateVariableFilter filterLeft, filterRight;
    float (*filterOutput)(StateVariableFilter&, float) = lowPass;  // lowPass or bandPass
    float level = 0;
    int total = 0, age = 0, untilRetune = 0;

    bool render(float* left, float* right, int frames) override;

    // Tunes both filters for a point of the voice's life: `progress` 0 at the start, 1 at the end.
    virtual void retune(float progress) = 0;
    // The gain of the sample at `age`, `level` included.
    virtual float gain(float progress) const = 0;
};

// Seeds the two streams (the right one from `seed + rightSeedOffset`, so the sides differ) and
// sets the length and the level (`levelScale` times the velocity) from the event.
void startFilteredNoise(FilteredNoiseVoice& voice, const NoteEvent& event, uint32_t rightSeedOffset, float levelScale);

}  // namespace music
