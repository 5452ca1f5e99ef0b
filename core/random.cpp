#include "core/random.h"

static uint32_t randomState = 1;

int demoRand()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void resetDemoRand(uint32_t state)
{
    randomState = state;
}
