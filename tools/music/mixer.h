// The mix: the voices' dry sound with their sends to the echo and the room, the returns of
// both, the master fade at the end of the piece and the limiter. Pads and bass go through a
// pumping bus that dips at every kick and swells back, so the beat breathes through the
// chords. Works block by block.
#pragma once
#include "tools/music/echo_delay.h"
#include "tools/music/room_reverb.h"
#include "tools/music/soft_limiter.h"

namespace music {

constexpr int BLOCK_FRAMES = 256;
constexpr int MAX_KICKS_PER_BLOCK = 8;

struct MixBlock {
    float dryLeft[BLOCK_FRAMES];
    float dryRight[BLOCK_FRAMES];
    float pumpedLeft[BLOCK_FRAMES];
    float pumpedRight[BLOCK_FRAMES];
    float reverbSend[BLOCK_FRAMES];
    float delaySend[BLOCK_FRAMES];
    int kickStarts[MAX_KICKS_PER_BLOCK];  // frame offsets of the kicks starting in the block
    int kickCount;
};

void clearMixBlock(MixBlock& block, int frames);

struct Mixer {
    EchoDelay echo;
    RoomReverb room;
    SoftLimiter limiter;
    float masterGain = 1.0f;
    float pump = 1.0f;          // gain of the pumping bus now
    float pumpDepth = 0.6f;     // its gain right at a kick
    float pumpRecovery = 0.0f;  // per-sample multiplier of the distance back to 1
};

// Marks a kick starting at a frame of the block (extra kicks in one block are ignored).
void noteKick(MixBlock& block, int offset);

Mixer makeMixer();

// Master level at a time: full, then a smooth fade to silence at the end of the piece.
float masterLevelAt(double seconds);

// Mixes one block starting at `firstFrame` of the track into `left` and `right`.
void mixBlock(Mixer& mixer, MixBlock& block, long long firstFrame, float* left, float* right, int frames);

}  // namespace music
