// The limiter and its knee.
#include "tools/music/soft_limiter.h"

#include <cmath>

#include "tools/music/audio_math.h"

namespace music {

// Scales both channels by one shared gain, so the stereo balance holds, then bends each scaled
// sample with softKnee. The gain carries over between calls, so one limiter must take a stream's
// blocks in order. Start from makeSoftLimiter: a default-built limiter has zero attack and never
// lowers its gain.
SoftLimiter makeSoftLimiter()
{
    SoftLimiter limiter;
    limiter.attack = 1.0f - decayPerSample(0.001f);
    limiter.recovery = decayPerSample(0.15f);
    return limiter;
}

float softKnee(float x, float threshold, float ceiling)
{
    float magnitude = std::fabs(x);
    if (magnitude <= threshold)
        return x;
    // The ceiling must lie above the threshold, since room is a divisor.
    float room = ceiling - threshold;
    float over = (magnitude - threshold) / room;
    // With 0.7 and 0.85, an input of 1.0 gives over = 2 and bent = 0.8.
    float bent = threshold + room * over / (1.0f + over);  // never reaches the ceiling
    return x < 0.0f ? -bent : bent;
}

void runSoftLimiter(SoftLimiter& limiter, float* left, float* right, int frames)
{
    for (int i = 0; i < frames; ++i) {
        float peak = std::fmax(std::fabs(left[i]), std::fabs(right[i]));
        float wanted = peak > limiter.threshold ? limiter.threshold / peak : 1.0f;
        if (wanted < limiter.gain) {
            // A millisecond to pull down: fast enough for drums, slow enough not to crackle.
            limiter.gain += (wanted - limiter.gain) * limiter.attack;
        } else {
            limiter.gain = 1.0f - (1.0f - limiter.gain) * limiter.recovery;
        }
        left[i] = softKnee(left[i] * limiter.gain, limiter.threshold, limiter.ceiling);
        right[i] = softKnee(right[i] * limiter.gain, limiter.threshold, limiter.ceiling);
    }
}

}  // namespace music
