// Amplitude and filter envelopes, stepped once per sample: a gated attack-decay-sustain-release
// with exponential segments (the shape of an analog envelope generator) and a plain decay.
#pragma once
#include "tools/music/audio_math.h"

namespace music {

// Exponential fall towards zero; `level` starts at the peak.
struct DecayEnvelope {
    float level = 1.0f;
    float multiplier = 0.0f;
};

inline DecayEnvelope makeDecay(float seconds, float peak = 1.0f)
{
    DecayEnvelope env;
    env.level = peak;
    env.multiplier = decayPerSample(seconds);
    return env;
}

inline float nextDecay(DecayEnvelope& env)
{
    float value = env.level;
    env.level *= env.multiplier;
    return value;
}

struct AdsrSettings {
    float attack = 0.005f;  // seconds to full level (linear)
    float decay = 0.2f;     // time constant of the fall to the sustain level
    float sustain = 0.7f;   // level held while the gate is open
    float release = 0.1f;   // time constant of the fall after the gate closes
};

struct AdsrEnvelope {
    AdsrSettings settings;
    float level = 0.0f;
    int samplesToRelease = 0;  // gate length still to run
    float attackStep = 1.0f;
    float decayMultiplier = 0.0f;
    float releaseMultiplier = 0.0f;
    bool attacking = true;
};

inline AdsrEnvelope makeAdsr(const AdsrSettings& settings, float gateSeconds)
{
    AdsrEnvelope env;
    env.settings = settings;
    env.samplesToRelease = static_cast<int>(gateSeconds * SAMPLE_RATE);
    int attackSamples = static_cast<int>(settings.attack * SAMPLE_RATE);
    env.attackStep = attackSamples > 0 ? 1.0f / attackSamples : 1.0f;
    env.decayMultiplier = decayPerSample(settings.decay);
    env.releaseMultiplier = decayPerSample(settings.release);
    return env;
}

inline float nextAdsr(AdsrEnvelope& env)
{
    if (env.samplesToRelease > 0) {
        --env.samplesToRelease;
        if (env.attacking) {
            env.level += env.attackStep;
            if (env.level >= 1.0f) {
                env.level = 1.0f;
                env.attacking = false;
            }
        } else {
            const float sustain = env.settings.sustain;
            env.level = sustain + (env.level - sustain) * env.decayMultiplier;
        }
    } else {
        env.level *= env.releaseMultiplier;
    }
    return env.level;
}

// True once the gate has closed and the release has fallen below hearing.
inline bool adsrFinished(const AdsrEnvelope& env)
{
    return env.samplesToRelease <= 0 && env.level < 1e-4f;
}

}  // namespace music
