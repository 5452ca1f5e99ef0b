// The twister block (114.8 s to 147.5 s): a swirling grid, then a tunnel, a spectrum line from
// the music, white frames opening and closing, and a twisting square column.
#pragma once

struct TwisterBlockState {
    float swirlBias = 0.0f;
    int spectrumDrop = 0;  // keeps its value between frames when no rule sets it
};

extern TwisterBlockState twisterBlock;

// The spectrum line's height offset for t (rules applied on top of the previous value).
void updateSpectrumDrop(TwisterBlockState& state, float t);
