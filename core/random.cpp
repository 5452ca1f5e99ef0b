/*
 * Advances one shared 32-bit state, letting unsigned overflow wrap, and returns bits 16 to 30;
 * from state 1 the first draw is 41.
 */
#include "core/random.h"

static uint32_t randomState = 1;

int demoRand()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void demoRandFill(int* values, int count)
{
    uint32_t state = randomState;
    for (int i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        values[i] = static_cast<int>((state >> 16) & 0x7FFF);
    }
    randomState = state;
}

void resetDemoRand(uint32_t state)
{
    randomState = state;
}
