// Block mixing, the end fade and the master chain.
#include "tools/music/mixer.h"

#include <cmath>
#include <cstring>

#include "core/portable_math.h"
#include "tools/music/audio_math.h"
#include "tools/music/section_table.h"

namespace music {

// Must run before voices add into the block, because mixBlock reads all six buffers. `frames` may
// not exceed BLOCK_FRAMES. The old kick offsets can stay, since kickCount bounds every read of
// them.
void clearMixBlock(MixBlock& block, int frames)
{
    size_t bytes = sizeof(float) * frames;
    std::memset(block.dryLeft, 0, bytes);
    std::memset(block.dryRight, 0, bytes);
    std::memset(block.pumpedLeft, 0, bytes);
    std::memset(block.pumpedRight, 0, bytes);
    std::memset(block.reverbSend, 0, bytes);
    std::memset(block.delaySend, 0, bytes);
    block.kickCount = 0;
}

// Offsets must arrive in ascending order: mixBlock walks the list once alongside the frames, and
// one smaller than its predecessor would block itself and all after it.
void noteKick(MixBlock& block, int offset)
{
    if (block.kickCount < MAX_KICKS_PER_BLOCK)
        block.kickStarts[block.kickCount++] = offset;
}

Mixer makeMixer()
{
    Mixer mixer;
    mixer.echo = makeEchoDelay(0.75f * 0.5115f, 0.38f);  // a dotted eighth
    mixer.room = makeRoomReverb();
    mixer.limiter = makeSoftLimiter();
    mixer.masterGain = 0.36f;
    // pumpDepth keeps its default of 0.6, so a kick takes 40% off the pumped bus.
    mixer.pumpRecovery = decayPerSample(0.09f);
    return mixer;
}

float masterLevelAt(double seconds)
{
    if (seconds <= FADE_START_SECONDS)
        return 1.0f;
    if (seconds >= FADE_END_SECONDS)
        return 0.0f;
    double progress = (seconds - FADE_START_SECONDS) / (FADE_END_SECONDS - FADE_START_SECONDS);
    // Half a cosine wave, flat at both ends so the fade has no audible corner: progress 0 gives 1,
    // 0.5 gives 0.5 and 1 gives 0.
    return static_cast<float>(0.5 + 0.5 * portable::cos(progress * 3.14159265358979));
}

void mixBlock(Mixer& mixer, MixBlock& block, long long firstFrame, float* left, float* right, int frames)
{
    int nextKick = 0;
    for (int i = 0; i < frames; ++i) {
        while (nextKick < block.kickCount && block.kickStarts[nextKick] == i) {
            mixer.pump = mixer.pumpDepth;
            ++nextKick;
        }
        left[i] = block.dryLeft[i] + block.pumpedLeft[i] * mixer.pump;
        right[i] = block.dryRight[i] + block.pumpedRight[i] * mixer.pump;
        // The distance to 1 shrinks by a constant factor, so the gain approaches 1 without
        // overshooting. The mixer holds it, so a recovery continues across block borders.
        mixer.pump = 1.0f - (1.0f - mixer.pump) * mixer.pumpRecovery;
    }
    // Echoes go to the room too, so they sit in the same space as the notes.
    float echoLeft[BLOCK_FRAMES] = {};
    float echoRight[BLOCK_FRAMES] = {};
    runEchoDelay(mixer.echo, block.delaySend, echoLeft, echoRight, frames);
    for (int i = 0; i < frames; ++i) {
        left[i] += echoLeft[i];
        right[i] += echoRight[i];
        // This changes the block's own send buffer, so a block can be mixed only once before it is
        // cleared again.
        block.reverbSend[i] += 0.3f * (echoLeft[i] + echoRight[i]);
    }
    runRoomReverb(mixer.room, block.reverbSend, left, right, frames);
    for (int i = 0; i < frames; ++i) {
        // The level follows the absolute track time, so a render that starts midway gets the same
        // fade.
        float level = mixer.masterGain * masterLevelAt(static_cast<double>(firstFrame + i) / SAMPLE_RATE);
        left[i] *= level;
        right[i] *= level;
    }
    runSoftLimiter(mixer.limiter, left, right, frames);
}

}  // namespace music
