// The block loop: voice start-up at exact sample offsets, voice mixing with sends, the mixer.
#include "tools/music/renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tools/music/audio_math.h"
#include "tools/music/mixer.h"
#include "tools/music/voice.h"

namespace music {

namespace {

constexpr double LEAD_IN_SECONDS = 4.0;

struct ActiveVoice {
    std::unique_ptr<Voice> voice;
    const NoteEvent* event;
    int offset;   // where in the current block it starts (0 after its first block)
    bool pumped;  // pads and bass duck under the kick
};

// Renders one voice for the block and adds it to the dry bus and the sends.
bool runVoice(ActiveVoice& active, MixBlock& block, int frames)
{
    float left[BLOCK_FRAMES] = {};
    float right[BLOCK_FRAMES] = {};
    int start = active.offset;
    bool alive = active.voice->render(left + start, right + start, frames - start);
    active.offset = 0;
    const float reverb = active.event->reverbSend;
    const float delay = active.event->delaySend;
    float* outLeft = active.pumped ? block.pumpedLeft : block.dryLeft;
    float* outRight = active.pumped ? block.pumpedRight : block.dryRight;
    for (int i = start; i < frames; ++i) {
        outLeft[i] += left[i];
        outRight[i] += right[i];
        float mono = 0.5f * (left[i] + right[i]);
        block.reverbSend[i] += mono * reverb;
        block.delaySend[i] += mono * delay;
    }
    return alive;
}

}  // namespace

long long frameAt(double seconds)
{
    return std::llround(seconds * SAMPLE_RATE);
}

bool renderScore(const Score& score, double fromSeconds, double toSeconds, const BlockSink& sink)
{
    const long long firstWanted = frameAt(fromSeconds);
    const long long end = frameAt(toSeconds);
    const long long begin = std::max(0LL, firstWanted - frameAt(LEAD_IN_SECONDS));

    // Events that start before the lead-in are left out, so a render depends only on its range.
    size_t next = 0;
    while (next < score.size() && frameAt(score[next].start) < begin)
        ++next;

    auto mixer = std::make_unique<Mixer>(makeMixer());
    auto block = std::make_unique<MixBlock>();
    std::vector<ActiveVoice> active;
    float left[BLOCK_FRAMES];
    float right[BLOCK_FRAMES];

    for (long long blockStart = begin; blockStart < end; blockStart += BLOCK_FRAMES) {
        int frames = static_cast<int>(std::min<long long>(BLOCK_FRAMES, end - blockStart));
        clearMixBlock(*block, frames);
        while (next < score.size() && frameAt(score[next].start) < blockStart + frames) {
            const NoteEvent& event = score[next++];
            int offset = static_cast<int>(frameAt(event.start) - blockStart);
            bool pumped = event.instrument == Instrument::Pad || event.instrument == Instrument::Bass;
            active.push_back({makeVoice(event), &event, offset, pumped});
            if (event.instrument == Instrument::Kick)
                noteKick(*block, offset);  // sets off the pumping
        }
        for (size_t i = 0; i < active.size();) {
            if (runVoice(active[i], *block, frames)) {
                ++i;
            } else {
                active.erase(active.begin() + static_cast<long>(i));
            }
        }
        mixBlock(*mixer, *block, blockStart, left, right, frames);

        long long skip = std::max(0LL, firstWanted - blockStart);
        if (skip < frames && !sink(left + skip, right + skip, frames - static_cast<int>(skip))) {
            return false;
        }
    }
    return true;
}

}  // namespace music
