// Filters of the synthesiser: a resonant state-variable filter (the zero-delay form, stable
// under fast cutoff sweeps, with low, band and high outputs at once) and one-pole smoothers.
#pragma once
#include <algorithm>
#include <cmath>

#include "core/portable_math.h"
#include "tools/music/audio_math.h"

namespace music {

struct StateVariableFilter {
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    float ic1 = 0.0f, ic2 = 0.0f;  // integrator states
};

struct FilterOutputs {
    float low, band, high;
};

// Cutoff in Hz (clamped below Nyquist) and resonance as Q (0.5 gentle .. 10 screaming).
inline void tuneFilter(StateVariableFilter& f, float cutoffHz, float q)
{
    float cutoff = std::clamp(cutoffHz, 20.0f, 0.45f * SAMPLE_RATE);
    // The C library's tangent (core/portable_math.h says why).
    float g = c_library::tanf(PI * cutoff / SAMPLE_RATE);
    f.k = 1.0f / std::max(q, 0.3f);
    f.a1 = 1.0f / (1.0f + g * (g + f.k));
    f.a2 = g * f.a1;
    f.a3 = g * f.a2;
}

inline FilterOutputs runFilter(StateVariableFilter& f, float input)
{
    float v3 = input - f.ic2;
    float v1 = f.a1 * f.ic1 + f.a2 * v3;
    float v2 = f.ic2 + f.a2 * f.ic1 + f.a3 * v3;
    f.ic1 = 2.0f * v1 - f.ic1;
    f.ic2 = 2.0f * v2 - f.ic2;
    return {v2, v1, input - f.k * v1 - v2};
}

inline float lowPass(StateVariableFilter& f, float input)
{
    return runFilter(f, input).low;
}
inline float highPass(StateVariableFilter& f, float input)
{
    return runFilter(f, input).high;
}
inline float bandPass(StateVariableFilter& f, float input)
{
    return runFilter(f, input).band;
}

// One-pole low-pass, used for damping inside the echoes and for smoothing gains.
struct OnePole {
    float coefficient = 0.0f;  // weight of the previous output
    float state = 0.0f;
};

inline OnePole makeOnePole(float cutoffHz)
{
    OnePole f;
    f.coefficient = portable::expf(-TWO_PI * cutoffHz / SAMPLE_RATE);
    return f;
}

inline float runOnePole(OnePole& f, float input)
{
    f.state = input + f.coefficient * (f.state - input);
    return f.state;
}

// Filter envelopes are applied at a control rate: the cutoff is retuned every this many samples.
constexpr int CONTROL_INTERVAL = 16;

}  // namespace music
