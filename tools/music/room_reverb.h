// Room reverb in the classic parallel-comb form: eight damped feedback combs and four
// all-passes per side, the right side's lines a little longer than the left's so the tail is
// wide. It takes a mono send and returns a stereo tail.
#pragma once
#include <vector>

namespace music {

struct CombLine {
    std::vector<float> buffer;
    int position = 0;
    float filterState = 0.0f;
};

struct AllPassLine {
    std::vector<float> buffer;
    int position = 0;
};

struct RoomReverb {
    CombLine combs[2][8];
    AllPassLine allPasses[2][4];
    float feedback = 0.84f;  // room size
    float damping = 0.3f;    // high-frequency loss per pass
};

RoomReverb makeRoomReverb();

// Reads `send` and adds the tail into `left` and `right`.
void runRoomReverb(RoomReverb& room, const float* send, float* left, float* right, int frames);

}  // namespace music
