// The sound device on Linux: SDL2's audio device at 44 100 Hz 16-bit stereo, whose callback
// asks the track for each block, and the clock of what is heard.
//
// The callback notes which frames it has just handed over and when; the heard position is
// interpolated from there on the steady clock, never past the frames handed over, so picture
// and sound agree within one device buffer. Without music nothing is handed over that counts
// and the clock is the steady clock alone, started by play and moved by seeks. The device lock
// is SDL_LockAudioDevice; SDL holds it around the callback.
#include "platform/shell/music_device.h"

#include "platform/linux/sound_library_messages.h"
#include "core/music_clock.h"
#include "platform/shell/music_track.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

// Error codes of a failed open (MusicTrack::deviceError): which step of opening the sound failed.
constexpr unsigned ERROR_NO_SOUND_SYSTEM = 1;  // no audio driver could be started
constexpr unsigned ERROR_NO_DEVICE = 2;        // the output device refused to open

constexpr int DEVICE_BUFFER_FRAMES = 1024;  // about 23 ms: the most picture and sound may differ

}  // namespace

struct MusicDevice::State {
    explicit State(MusicTrack& owner) : track(owner) {}

    MusicTrack& track;
    SDL_AudioDeviceID device = 0;  // 0 when closed
    bool audioStarted = false;     // SDL's audio subsystem is ours to quit
    int deviceFrames = 0;          // frames per device buffer

    // Where the heard position was at anchorTime, and how far it may run before the next block.
    double anchorFrame = 0.0;
    double anchorTime = 0.0;
    double aheadLimit = 0.0;
};

namespace {

void SDLCALL feedDevice(void* state, Uint8* stream, int length)
{
    MusicDevice::State& s = *static_cast<MusicDevice::State*>(state);
    const double now = steadySeconds();
    const RenderedBlock block = s.track.renderBlock(reinterpret_cast<int16_t*>(stream), length / 4);
    if (block.steady) {
        // The device still holds about one block ahead of this one: that is what is heard now.
        s.anchorFrame = block.fromFrame - s.deviceFrames;
        s.anchorTime = now;
        s.aheadLimit = block.toFrame;
    }
}

}  // namespace

MusicDevice::MusicDevice(MusicTrack& track) : state_(std::make_unique<State>(track))
{}

MusicDevice::~MusicDevice()
{
    if (state_->device)
        SDL_CloseAudioDevice(state_->device);
}

bool MusicDevice::open(unsigned* error)
{
    State& s = *state_;
    quietSoundLibraries();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = ERROR_NO_SOUND_SYSTEM;
            return false;
        }
        s.audioStarted = true;
    }
    SDL_AudioSpec want{};
    want.freq = MUSIC_SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = feedDevice;
    want.userdata = &s;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the callback always
    // fills 44 100 Hz 16-bit stereo. The device opens paused.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.device == 0) {
        *error = ERROR_NO_DEVICE;
        return false;
    }
    s.deviceFrames = have.samples > 0 ? have.samples : DEVICE_BUFFER_FRAMES;
    s.anchorFrame = s.anchorTime = s.aheadLimit = 0.0;
    return true;
}

bool MusicDevice::isOpen() const
{
    return state_->device != 0;
}

void MusicDevice::lock()
{
    if (state_->device)
        SDL_LockAudioDevice(state_->device);
}

void MusicDevice::unlock()
{
    if (state_->device)
        SDL_UnlockAudioDevice(state_->device);
}

void MusicDevice::startLocked(double)
{
    State& s = *state_;
    s.anchorTime = steadySeconds();
    s.aheadLimit = s.anchorFrame + s.deviceFrames;
    SDL_PauseAudioDevice(s.device, 0);
}

void MusicDevice::seekLocked(double frame, bool)
{
    State& s = *state_;
    s.anchorFrame = frame;
    s.anchorTime = steadySeconds();
    s.aheadLimit = frame + s.deviceFrames;
}

double MusicDevice::heardFrameLocked(bool playing, bool hasMusic)
{
    const State& s = *state_;
    double frame = s.anchorFrame;
    if (playing) {
        frame += (steadySeconds() - s.anchorTime) * MUSIC_SAMPLE_RATE;
        if (hasMusic)
            frame = std::min(frame, s.aheadLimit);
    }
    return frame;
}

void MusicDevice::playOut(double)
{
    // The silence the device already holds.
    SDL_Delay(static_cast<Uint32>(state_->deviceFrames * 1000 / MUSIC_SAMPLE_RATE + 1));
}

void MusicDevice::close()
{
    State& s = *state_;
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    if (s.audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();  // the last user of SDL also frees its shared state
    }
    s.audioStarted = false;
}

std::string MusicDevice::closeAfterFailure()
{
    State& s = *state_;
    const std::string reason = SDL_GetError();
    if (s.device)
        SDL_CloseAudioDevice(s.device);
    s.device = 0;
    if (s.audioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audioStarted = false;
    return reason;
}

bool MusicDevice::lost() const
{
    // SDL marks a device it lost as stopped (and queues SDL_AUDIODEVICEREMOVED); an open device
    // is otherwise paused or playing.
    return state_->device != 0 && SDL_GetAudioDeviceStatus(state_->device) == SDL_AUDIO_STOPPED;
}
