// The presentation's one random sequence.
//
// Every draw of the system (the star table at start-up, the scenes' jitter, noise fills, rain
// drops) comes from this generator, in a fixed order, so the same frames come out on every
// platform and compiler. It is the classic C-runtime linear congruential generator: the state
// starts at 1 and is never seeded by the presentation.
#pragma once
#include <cstdint>

constexpr int DEMO_RAND_MAX = 0x7FFF;

// Next value of the sequence, 0 .. DEMO_RAND_MAX.
int demoRand();

// The next `count` values of the sequence into values[0 .. count − 1], in order: the same draws
// as `count` calls of demoRand, for loops that draw once per pixel.
void demoRandFill(int* values, int count);

// Restarts the sequence from the given state (1 is the presentation's start). Tests use it.
void resetDemoRand(uint32_t state = 1);
