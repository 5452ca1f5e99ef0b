// The room reverb. Line lengths are the well-tried ones for 44.1 kHz, mutually prime enough
// that the combs' echoes do not line up into a flutter.
#include "tools/music/room_reverb.h"

namespace music {

namespace {

// Scales a mono send down, runs it through eight parallel combs per side, sums them, and passes
// the sum through four all-passes in series before adding it to the output. The delay lines and
// their positions live in RoomReverb, so makeRoomReverb must size the buffers first, and
// consecutive blocks must use the same object for the tail to carry on.
constexpr int COMB_LENGTHS[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_LENGTHS[4] = {556, 441, 341, 225};
// Extra samples on each right-hand line: the first comb is 1116 long on the left and 1139 on the
// right.
constexpr int RIGHT_SPREAD = 23;

// Reads the oldest sample before overwriting it, so the delay equals the buffer length. The
// low-pass sits inside the feedback loop, so highs fade faster with each pass; at damping 0.3 the
// state is 0.7 of the output plus 0.3 of its previous value.
float runComb(CombLine& comb, float input, float feedback, float damping)
{
    float output = comb.buffer[comb.position];
    comb.filterState = output * (1.0f - damping) + comb.filterState * damping;
    comb.buffer[comb.position] = input + comb.filterState * feedback;
    if (++comb.position == static_cast<int>(comb.buffer.size()))
        comb.position = 0;
    return output;
}

float runAllPass(AllPassLine& line, float input)
{
    float delayed = line.buffer[line.position];
    line.buffer[line.position] = input + delayed * 0.5f;
    if (++line.position == static_cast<int>(line.buffer.size()))
        line.position = 0;
    return delayed - input;
}

}  // namespace

RoomReverb makeRoomReverb()
{
    RoomReverb room;
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 8; ++k)
            room.combs[side][k].buffer.assign(COMB_LENGTHS[k] + side * RIGHT_SPREAD, 0.0f);
        for (int k = 0; k < 4; ++k)
            room.allPasses[side][k].buffer.assign(ALLPASS_LENGTHS[k] + side * RIGHT_SPREAD, 0.0f);
    }
    return room;
}

void runRoomReverb(RoomReverb& room, const float* send, float* left, float* right, int frames)
{
    float* outputs[2] = {left, right};
    for (int side = 0; side < 2; ++side) {
        float* out = outputs[side];
        for (int i = 0; i < frames; ++i) {
            float input = send[i] * 0.015f;  // the combs sum to a large gain
            float sum = 0.0f;
            for (CombLine& comb : room.combs[side])
                sum += runComb(comb, input, room.feedback, room.damping);
            for (AllPassLine& line : room.allPasses[side])
                sum = runAllPass(line, sum);
            out[i] += sum;
        }
    }
}

}  // namespace music
