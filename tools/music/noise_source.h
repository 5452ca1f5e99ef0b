// The generator's own white noise: a xorshift sequence seeded per voice, so every render of the
// same score gives the same samples and a voice sounds the same whichever time a render starts.
#pragma once
#include <cstdint>

namespace music {

struct NoiseSource {
    uint32_t state = 0x9E3779B9u;
};

inline NoiseSource makeNoise(uint32_t seed)
{
    NoiseSource noise;
    noise.state = seed * 2654435761u + 0x6D2B79F5u;
    if (noise.state == 0)
        noise.state = 0x9E3779B9u;  // xorshift never leaves zero
    return noise;
}

// Next sample, uniform in [-1, 1).
inline float nextNoise(NoiseSource& noise)
{
    uint32_t x = noise.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noise.state = x;
    return static_cast<float>(static_cast<int32_t>(x)) * (1.0f / 2147483648.0f);
}

}  // namespace music
