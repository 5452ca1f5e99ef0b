// Renders the presentation without a display or a sound device: the demo time of frame k is
// from + k / fps while it is below the end time, and state carries from frame to frame exactly
// as in live play. Capture, digests and video export hand every frame to a sink.
#pragma once
#include "core/offline_clock.h"

#include <cstdint>
#include <functional>
#include <string>

struct OfflineRange {
    int fps = 60;
    double from = 0.0;
    double to = 290.0;
};

// Number of frames the range holds.
long offlineFrameCount(const OfflineRange& range);

// The demo time of frame k.
float offlineFrameTime(const OfflineRange& range, long k);

// One rendered frame: the 320 × 200 picture the timeline drew, the 640 × 480 screen it was
// enlarged into (as live play shows it), its number in the range and its demo time.
struct OfflineFrame {
    const uint32_t* picture;
    const uint32_t* screen;
    long index;
    float time;
};

// Called with each frame; returns false (and sets *error) to stop.
using FrameSink = std::function<bool(const OfflineFrame& frame, std::string* error)>;

// Renders every frame of the range into the sink, printing progress on stderr (one updating
// line on a terminal). The presentation must be built. Returns false with *error set when the
// sink failed.
bool renderOffline(const OfflineRange& range, OfflineClock& clock, const FrameSink& sink, const char* verb,
                   std::string* error);
