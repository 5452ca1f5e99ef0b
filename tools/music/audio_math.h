// Shared numbers and small helpers of the music generator: the sample rate, pitch and level
// conversions, and a cheap sine and soft saturation used by every instrument.
#pragma once
#include <cmath>
#include <cstdint>

#include "core/portable_math.h"

namespace music {

constexpr int SAMPLE_RATE = 44100;
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 6.28318530717959f;

// MIDI note number (69 = A 440 Hz) to frequency; fractional notes bend smoothly.
inline float noteToHz(float note)
{
    return 440.0f * portable::exp2f((note - 69.0f) / 12.0f);
}

inline float decibelsToGain(float db)
{
    return portable::powf(10.0f, db / 20.0f);
}

// Multiplier per sample that makes a level fall to 1/e after `seconds`.
inline float decayPerSample(float seconds)
{
    return seconds <= 0.0f ? 0.0f : portable::expf(-1.0f / (seconds * SAMPLE_RATE));
}

// Sine of a phase given in turns (0..1), by a polynomial: within about 0.001 of the true sine (harmonics near -60 dB),
// inaudible under the mix, and several times cheaper than std::sin in the per-sample loops.
inline float sineOfTurns(float phase)
{
    float x = phase - std::floor(phase);  // 0..1
    // Fold onto a half wave: sin(2*pi*x) = -sin(2*pi*(x - 0.5)).
    float sign = 1.0f;
    if (x >= 0.5f) {
        x -= 0.5f;
        sign = -1.0f;
    }
    // Bhaskara-style parabola refined by one correction step.
    float y = 8.0f * x * (1.0f - 2.0f * x);  // 0..1 on the half wave
    y = 0.225f * (y * y - y) + y;            // pull the parabola onto the sine
    return sign * y;
}

// Gentle saturation: linear near zero, approaching +-1; keeps analog-style voices warm.
inline float softClip(float x)
{
    if (x > 3.0f)
        return 1.0f;
    if (x < -3.0f)
        return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);  // Pade approximation of tanh
}

// Equal-power stereo gains for a pan position from -1 (left) to +1 (right).
inline void panGains(float pan, float* left, float* right)
{
    float angle = (pan + 1.0f) * 0.25f * PI;
    *left = portable::cosf(angle);
    *right = portable::sinf(angle);
}

}  // namespace music
