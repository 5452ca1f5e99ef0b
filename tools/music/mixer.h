// The mix: the voices' dry sound with their sends to the echo and the room, the returns of
// both, the master fade at the end of the piece and the limiter. Works block by block.
#pragma once
#include "tools/music/echo_delay.h"
#include "tools/music/room_reverb.h"
#include "tools/music/soft_limiter.h"

namespace music {

constexpr int BLOCK_FRAMES = 256;

struct MixBlock {
    float dryLeft[BLOCK_FRAMES];
    float dryRight[BLOCK_FRAMES];
    float reverbSend[BLOCK_FRAMES];
    float delaySend[BLOCK_FRAMES];
};

void clearMixBlock(MixBlock& block, int frames);

struct Mixer {
    EchoDelay echo;
    RoomReverb room;
    SoftLimiter limiter;
    float masterGain = 1.0f;
};

Mixer makeMixer();

// Master level at a time: full, then a smooth fade to silence at the end of the piece.
float masterLevelAt(double seconds);

// Mixes one block starting at `firstFrame` of the track into `left` and `right`.
void mixBlock(Mixer& mixer, MixBlock& block, long long firstFrame, float* left, float* right,
              int frames);

}  // namespace music
