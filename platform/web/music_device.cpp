// The sound device in a web browser: Web Audio, fed from the page's own thread.
//
// A browser gives a wasm program no thread of its own for sound, so the device is fed whenever
// the track takes its lock (every frame reads the position): it renders blocks of the track
// and schedules each as a buffer on the audio context's timeline, a little ahead of what is
// playing. The heard position is the audio context's output time (what leaves the speakers,
// the output latency taken off) mapped back through the scheduled blocks. The audio context
// is made by the page on the start click (browsers start sound only after a gesture) and
// handed over as Module.audioContext, running at the music's 44 100 Hz.
//
// The tape stop is rendered whole as soon as it starts: the audio context plays it out on its
// own while the page shows the ended screen.
//
// A context that is not running (a browser with no sound output keeps it suspended, its clock
// at 0; a phone suspends or interrupts it after a call) would hold the picture still: until it
// runs, the position follows the page's clock, as the desktop does without music, and when it
// starts the track moves to where that clock got.
#include "platform/shell/music_device.h"

#include "core/music_clock.h"
#include "platform/shell/music_track.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

namespace {

// Error codes printed by MusicTrack::fail: which step of opening the sound failed.
constexpr unsigned ERROR_NO_SOUND_SYSTEM = 1;  // the browser has no Web Audio
constexpr unsigned ERROR_NO_DEVICE = 2;        // the audio context is closed or at another rate

constexpr int BLOCK_FRAMES = 2048;               // about 46 ms per scheduled buffer
constexpr double SCHEDULE_AHEAD_SECONDS = 0.25;  // covers a frame loop stalled for a while
constexpr double START_DELAY_SECONDS = 0.02;     // a first block never starts in the past
constexpr double TAPE_STOP_AHEAD_SECONDS = 4.0;  // the whole slide, whatever its length
constexpr int REMEMBERED_BLOCKS = 64;            // more than are ever queued at once

struct ScheduledBlock {
    double startTime;  // audio context time it starts playing
    double fromFrame;
    double toFrame;
};

// clang-format off
EM_JS(int, webAudioOpen, (int sampleRate), {
    const context = Module.audioContext;
    if (!context) return (typeof AudioContext === 'undefined') ? 1 : 2;
    if (context.state === 'closed' || context.sampleRate !== sampleRate) return 2;
    Module.audioSources = [];
    return 0;
});

EM_JS(int, webAudioRunning, (), {
    return Module.audioContext.state === 'running' ? 1 : 0;
});

EM_JS(double, webAudioNow, (), {
    return Module.audioContext.currentTime;
});

// The audio context time now leaving the output, moved on by the page's clock since the
// context last reported it.
EM_JS(double, webAudioHeardTime, (), {
    const context = Module.audioContext;
    if (context.getOutputTimestamp) {
        const stamp = context.getOutputTimestamp();
        if (stamp.contextTime > 0 && stamp.performanceTime > 0)
            return stamp.contextTime + Math.max(0, performance.now() - stamp.performanceTime) / 1000;
    }
    return context.currentTime - (context.baseLatency || 0) - (context.outputLatency || 0);
});

EM_JS(void, webAudioSchedule, (const int16_t* samples, int frames, int sampleRate, double when), {
    const context = Module.audioContext;
    const buffer = context.createBuffer(2, frames, sampleRate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2);
    for (let i = 0; i < frames; ++i) {
        left[i] = source[2 * i] / 32768;
        right[i] = source[2 * i + 1] / 32768;
    }
    const node = context.createBufferSource();
    node.buffer = buffer;
    node.connect(context.destination);
    node.start(when);
    const sources = Module.audioSources;
    sources.push(node);
    node.onended = () => {
        const at = sources.indexOf(node);
        if (at >= 0) sources.splice(at, 1);
    };
});

EM_JS(void, webAudioStopScheduled, (), {
    for (const node of Module.audioSources) {
        node.onended = null;
        try { node.stop(); } catch (e) {}
    }
    Module.audioSources = [];
});

// Closes the context once what is scheduled has played.
EM_JS(void, webAudioCloseAfter, (double seconds), {
    const context = Module.audioContext;
    setTimeout(() => { if (context.state !== 'closed') context.close(); }, Math.max(0, seconds) * 1000 + 100);
});
// clang-format on

}  // namespace

struct MusicDevice::State {
    explicit State(MusicTrack& track) : track(track) {}

    MusicTrack& track;
    bool open = false;
    bool playing = false;
    bool feeding = false;       // inside renderBlock: no feeding again from the lock
    bool tapeStopping = false;  // a block that was not steady followed steady ones
    bool heardSteady = false;   // some block of music at its own rate has been scheduled
    bool audioRunning = false;  // the context's clock has been seen running

    double scheduledEnd = 0.0;  // audio context time where the next block starts

    // Where the position was at anchorTime on the page's clock, for the stretches when no block
    // of music tells: before the first one, after a seek, without music.
    double anchorFrame = 0.0;
    double anchorTime = 0.0;

    ScheduledBlock blocks[REMEMBERED_BLOCKS];
    int blockCount = 0;  // ring: newest at (blockCount - 1) % REMEMBERED_BLOCKS
    int16_t samples[BLOCK_FRAMES * 2];
};

namespace {

double pageSeconds()
{
    return emscripten_get_now() / 1000.0;
}

double wallClockFrame(const MusicDevice::State& s)
{
    return s.anchorFrame + (pageSeconds() - s.anchorTime) * MUSIC_SAMPLE_RATE;
}

void feed(MusicDevice::State& s)
{
    if (!s.open || !s.playing || s.feeding)
        return;
    s.feeding = true;
    if (!s.audioRunning && !s.tapeStopping && webAudioRunning()) {
        // The sound starts where the page's clock has got to; the seek comes back through
        // seekLocked, which drops what was queued on the stopped clock.
        s.audioRunning = true;
        s.track.seekTo(static_cast<float>(wallClockFrame(s) / MUSIC_SAMPLE_RATE));
    }
    const double now = webAudioNow();
    s.scheduledEnd = std::max(s.scheduledEnd, now + START_DELAY_SECONDS);
    while (s.scheduledEnd < now + (s.tapeStopping ? TAPE_STOP_AHEAD_SECONDS : SCHEDULE_AHEAD_SECONDS)) {
        const RenderedBlock block = s.track.renderBlock(s.samples, BLOCK_FRAMES);
        webAudioSchedule(s.samples, BLOCK_FRAMES, MUSIC_SAMPLE_RATE, s.scheduledEnd);
        if (block.steady) {
            s.blocks[s.blockCount % REMEMBERED_BLOCKS] = ScheduledBlock{s.scheduledEnd, block.fromFrame, block.toFrame};
            ++s.blockCount;
            s.heardSteady = true;
        } else if (s.heardSteady) {
            s.tapeStopping = true;  // from here the loop runs on to the end of the slide
        }
        s.scheduledEnd += static_cast<double>(BLOCK_FRAMES) / MUSIC_SAMPLE_RATE;
    }
    s.feeding = false;
}

}  // namespace

MusicDevice::MusicDevice(MusicTrack& track) : state_(std::make_unique<State>(track))
{}

MusicDevice::~MusicDevice() = default;

bool MusicDevice::open(unsigned* error)
{
    State& s = *state_;
    const int refused = webAudioOpen(MUSIC_SAMPLE_RATE);
    if (refused) {
        *error = refused == 1 ? ERROR_NO_SOUND_SYSTEM : ERROR_NO_DEVICE;
        return false;
    }
    s.open = true;
    s.playing = s.tapeStopping = s.heardSteady = s.audioRunning = false;
    s.blockCount = 0;
    s.anchorFrame = 0.0;
    s.anchorTime = pageSeconds();
    s.scheduledEnd = 0.0;
    return true;
}

bool MusicDevice::isOpen() const
{
    return state_->open;
}

void MusicDevice::lock()
{
    State& s = *state_;
    if (s.open && s.playing && s.audioRunning && !s.tapeStopping && !webAudioRunning()) {
        // Suspended or interrupted (the page hidden, a call, the screen locked): its clock
        // stands still, so the pictures go on by the page's clock from what was heard last,
        // and the music joins them there when the page gets the context running again.
        s.anchorFrame = heardFrameLocked(true, true);
        s.anchorTime = pageSeconds();
        s.audioRunning = false;
    }
    feed(s);
}

void MusicDevice::unlock()
{}

void MusicDevice::startLocked(double readFrame)
{
    State& s = *state_;
    s.playing = true;
    s.anchorFrame = readFrame;
    s.anchorTime = pageSeconds();
}

void MusicDevice::seekLocked(double frame, bool)
{
    State& s = *state_;
    webAudioStopScheduled();
    s.blockCount = 0;
    s.heardSteady = s.tapeStopping = false;
    s.scheduledEnd = 0.0;
    s.anchorFrame = frame;
    s.anchorTime = pageSeconds();
}

double MusicDevice::heardFrameLocked(bool playing, bool hasMusic)
{
    const State& s = *state_;
    if (!playing)
        return s.anchorFrame;
    if (!hasMusic || s.blockCount == 0 || !s.audioRunning)
        return wallClockFrame(s);
    // The newest block already started is the one being heard.
    const double heard = webAudioHeardTime();
    const int oldest = std::max(0, s.blockCount - REMEMBERED_BLOCKS);
    for (int i = s.blockCount - 1; i >= oldest; --i) {
        const ScheduledBlock& b = s.blocks[i % REMEMBERED_BLOCKS];
        if (b.startTime <= heard)
            return std::min(b.fromFrame + (heard - b.startTime) * MUSIC_SAMPLE_RATE, b.toFrame);
    }
    // Nothing scheduled is playing yet: still where the last seek or start left it.
    return s.anchorFrame;
}

void MusicDevice::playOut(double)
{
    // The audio context plays out what is scheduled on its own.
}

void MusicDevice::close()
{
    State& s = *state_;
    if (!s.open)
        return;
    webAudioCloseAfter(s.scheduledEnd - webAudioNow());
    s.open = s.playing = false;
}

std::string MusicDevice::closeAfterFailure()
{
    State& s = *state_;
    const std::string reason =
        s.open ? "the audio output failed" : "no Web Audio output (an audio context at 44 100 Hz)";
    s.open = s.playing = false;
    return reason;
}

bool MusicDevice::lost() const
{
    return false;  // a page's audio context follows the system's output by itself
}
