// The master's safety: a peak limiter that pulls the level down within a millisecond when a
// peak passes the threshold and lets it back up slowly, followed by a soft knee that bends the
// start of a peak (before the gain has come down) towards the ceiling, so the output never
// reaches full scale.
#pragma once

namespace music {

struct SoftLimiter {
    float threshold = 0.7f;
    float ceiling = 0.85f;
    float gain = 1.0f;
    float attack = 0.0f;    // per-sample share of the way down to the wanted gain
    float recovery = 0.0f;  // per-sample multiplier of the distance back to unity gain
};

SoftLimiter makeSoftLimiter();

// Limits the stereo pair in place.
void runSoftLimiter(SoftLimiter& limiter, float* left, float* right, int frames);

// The knee alone: identity below the threshold, then a curve that approaches the ceiling.
float softKnee(float x, float threshold, float ceiling);

}  // namespace music
