// The sound device on Windows: the waveOut ring of blocks (wave_output.h) filled by the track,
// and the clock of what is heard.
//
// The heard position is the device's own count of played frames from the source frame where
// playing (or the last seek) started, but never further on than the steady clock's time since
// then, as a device may count frames before they sound. A seek drops what the device has
// queued, so the new place is heard at once. The device lock is the output's mutex, which the
// feeder thread holds while it fills. The output tells when the device is lost (wave_output.h);
// the count it reached then is where the track's wall clock takes over.
#include "platform/shell/music_device.h"

#include "core/music_clock.h"
#include "platform/shell/music_track.h"
#include "platform/win/wave_output.h"

#include <algorithm>

namespace {

// 8 blocks of 1024 frames: about 190 ms queued, enough to ride out a slow frame or a busy
// machine; the clock reads the device, so the queue's length does not delay the picture.
constexpr int BLOCK_FRAMES = 1024;
constexpr int BLOCK_COUNT = 8;
constexpr double DRAIN_TIMEOUT_SECONDS = 1.0;

void fillFromTrack(void* track, int16_t* out, int frames)
{
    static_cast<MusicTrack*>(track)->renderBlock(out, frames);
}

}  // namespace

struct MusicDevice::State {
    explicit State(MusicTrack& owner) : track(owner) {}

    MusicTrack& track;
    WaveOutput output;

    // The device's played-frame count anchorPlayed was heard as source frame anchorFrame, at
    // anchorTime on the steady clock (play or the last seek).
    double anchorFrame = 0.0;
    uint64_t anchorPlayed = 0;
    double anchorTime = 0.0;
};

MusicDevice::MusicDevice(MusicTrack& track) : state_(std::make_unique<State>(track))
{}

MusicDevice::~MusicDevice() = default;  // the output closes itself

bool MusicDevice::open(unsigned* error)
{
    State& s = *state_;
    if (!s.output.open(BLOCK_FRAMES, BLOCK_COUNT, fillFromTrack, &s.track, error))
        return false;
    s.anchorFrame = s.anchorTime = 0.0;
    s.anchorPlayed = 0;
    return true;
}

bool MusicDevice::isOpen() const
{
    return state_->output.isOpen();
}

void MusicDevice::lock()
{
    state_->output.lock.lock();
}

void MusicDevice::unlock()
{
    state_->output.lock.unlock();
}

void MusicDevice::startLocked(double readFrame)
{
    State& s = *state_;
    s.anchorFrame = readFrame;
    s.anchorPlayed = s.output.playedFrames();
    s.anchorTime = steadySeconds();
    s.output.startLocked();
}

void MusicDevice::seekLocked(double frame, bool playing)
{
    State& s = *state_;
    // What the device still holds belongs to the old place: drop it and queue the new one.
    if (playing)
        s.output.stopLocked();
    s.anchorFrame = frame;
    s.anchorPlayed = s.output.playedFrames();
    s.anchorTime = steadySeconds();
    if (playing)
        s.output.startLocked();
}

double MusicDevice::heardFrameLocked(bool playing, bool)
{
    const State& s = *state_;
    double frame = s.anchorFrame;
    if (playing) {
        const uint64_t played = s.output.playedFrames();
        if (played > s.anchorPlayed)
            frame += static_cast<double>(played - s.anchorPlayed);
        // Some devices (Wine's among them) count a block as played once they have passed it on,
        // ahead of the speaker: what is heard cannot be further on than the time that passed.
        frame = std::min(frame, s.anchorFrame + (steadySeconds() - s.anchorTime) * MUSIC_SAMPLE_RATE);
    }
    return frame;
}

void MusicDevice::playOut(double deadline)
{
    State& s = *state_;
    // The feeder renders the whole slide and one silent block after it into the queue, then
    // the queue plays out.
    waitLocked(deadline, [&] { return s.track.lastOutputPeak() == 0; });
    {
        MusicDeviceLock held(*this);
        s.output.holdLocked();
    }
    waitLocked(steadySeconds() + DRAIN_TIMEOUT_SECONDS, [&] { return s.output.drainedLocked(); });
}

void MusicDevice::close()
{
    state_->output.close();
}

std::string MusicDevice::closeAfterFailure()
{
    state_->output.close();
    return std::string();  // the waveOut error code says it
}

bool MusicDevice::lost() const
{
    return state_->output.isOpen() && state_->output.lost();
}
