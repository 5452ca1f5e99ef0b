// The two passes of the water ripple over whole images of width w and height h (the outermost
// rows and columns untouched): the wave step and the rendered surface. A plain path and an
// SSE2 path that writes the same words.
#pragma once
#include <cstdint>

// older ← next state from current and older (heights in the low bytes); current and older
// must not overlap.
void stepWavesPlain(const uint32_t* current, uint32_t* older, int w, int h);
void stepWavesSse2(const uint32_t* current, uint32_t* older, int w, int h);

// dest ← the texture displaced by the slopes of current and lit by shade (any int); dest
// overlaps neither input. The texture holds textureCount ≥ 1 pixels; w ≤ 32767.
void renderSurfacePlain(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w,
                        int h, int shade);
void renderSurfaceSse2(const uint32_t* current, const uint32_t* texture, int textureCount, uint32_t* dest, int w, int h,
                       int shade);
