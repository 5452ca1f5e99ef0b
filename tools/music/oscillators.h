// Band-limited analog-style oscillators: a phase in turns per oscillator, and saw and pulse
// waves with polyBLEP corrections so high notes do not alias into the audible range.
#pragma once
#include "tools/music/audio_math.h"

namespace music {

struct Phasor {
    float phase = 0.0f;      // turns, 0..1
    float increment = 0.0f;  // turns per sample
};

inline void setFrequency(Phasor& osc, float hz)
{
    osc.increment = hz / SAMPLE_RATE;
}

inline void advance(Phasor& osc)
{
    osc.phase += osc.increment;
    if (osc.phase >= 1.0f)
        osc.phase -= 1.0f;
}

// Residual that rounds off a unit step at phase 0, spread over one sample on either side.
inline float polyBlep(float t, float dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Falling saw, -1..1, then advance.
inline float nextSaw(Phasor& osc)
{
    float value = 2.0f * osc.phase - 1.0f - polyBlep(osc.phase, osc.increment);
    advance(osc);
    return value;
}

// Pulse of the given duty (0..1), -1..1, then advance.
inline float nextPulse(Phasor& osc, float duty)
{
    float value = osc.phase < duty ? 1.0f : -1.0f;
    value += polyBlep(osc.phase, osc.increment);
    float shifted = osc.phase - duty;
    if (shifted < 0.0f)
        shifted += 1.0f;
    value -= polyBlep(shifted, osc.increment);
    advance(osc);
    return value;
}

inline float nextSine(Phasor& osc)
{
    float value = sineOfTurns(osc.phase);
    advance(osc);
    return value;
}

}  // namespace music
