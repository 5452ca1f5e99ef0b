// Turns the score into sound: starts a voice for each event at its sample, runs the voices and
// the mixer block by block, and hands the finished stereo blocks to a sink (the Ogg writer, a
// raw file, the spectrogram figure).
#pragma once
#include <functional>

#include "tools/music/note_event.h"

namespace music {

// Receives consecutive blocks; returns false to stop the render (a write failed).
using BlockSink = std::function<bool(const float* left, const float* right, int frames)>;

// Renders [fromSeconds, toSeconds). A render that starts late begins a few seconds early and
// discards that lead-in, so notes and echoes already sounding are mostly there; two renders of
// the same range give identical samples. Returns false when the sink stopped it.
bool renderScore(const Score& score, double fromSeconds, double toSeconds, const BlockSink& sink);

// Frame index of a time, rounded to the nearest sample.
long long frameAt(double seconds);

}  // namespace music
