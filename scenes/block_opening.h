// The opening (below 32.5 s): a spinning cluster of cubes behind grain, its picture coming
// and going through coarse mosaics, later joined by two jittering models.
#pragma once
#include <cstdint>

// 0xFF5F5F for a quarter second from every opening beat, otherwise white.
uint32_t openingFlashColour(float t);
