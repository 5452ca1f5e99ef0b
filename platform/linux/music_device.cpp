// The sound device on Linux, 44 100 Hz 16-bit stereo, and the clock of what is heard.
//
// Two outputs. With SDL_AUDIODRIVER unset, a thread of ours writes blocks to ALSA's default
// device (platform/linux/alsa_output.h) and after each write asks it how many frames are still
// to be heard: the heard position is what was written minus that delay, whatever the sound
// server buffers. When ALSA's default cannot be opened, or a driver is named, SDL2's audio
// device plays instead (its callback asks the track for each block); SDL tells nothing of the
// delay after its callback, so there the heard position is taken as one device buffer behind.
//
// Either way the output notes which frames it has just handed over and when; the heard position
// is interpolated from there on the steady clock, never past the frames handed over. Without
// music nothing is handed over that counts and the clock is the steady clock alone, started by
// play and moved by seeks. The device lock is our mutex for ALSA, SDL_LockAudioDevice for SDL
// (SDL holds it around the callback).
#include "platform/shell/music_device.h"

#include "platform/linux/alsa_output.h"
#include "platform/linux/sound_library_messages.h"
#include "core/music_clock.h"
#include "platform/shell/music_track.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Error codes of a failed open (MusicTrack::deviceError): which step of opening the sound failed.
constexpr unsigned ERROR_NO_SOUND_SYSTEM = 1;  // no audio driver could be started
constexpr unsigned ERROR_NO_DEVICE = 2;        // the output device refused to open

constexpr int DEVICE_BUFFER_FRAMES = 1024;  // SDL's: about 23 ms, the most picture and sound may differ

// SABLEWIND_REPORT_UNDERRUNS=1: one line on stderr when the sound closes, giving the underruns
// the ALSA output rode over, for measuring glitches from outside.
bool underrunReportWanted()
{
    const char* wanted = std::getenv("SABLEWIND_REPORT_UNDERRUNS");
    return wanted && *wanted && *wanted != '0';
}

}  // namespace

struct MusicDevice::State {
    explicit State(MusicTrack& owner) : track(owner) {}

    MusicTrack& track;
    SDL_AudioDeviceID device = 0;  // SDL's, 0 when not playing through SDL
    bool audioStarted = false;     // SDL's audio subsystem is ours to quit
    int deviceFrames = 0;          // frames per SDL device buffer

    AlsaOutput alsa;                // pcm null when not playing through ALSA
    std::mutex alsaLock;            // the device lock of the ALSA output
    std::condition_variable woken;  // play started, or the writer is to stop
    std::thread writer;
    bool writerPlaying = false;         // under alsaLock
    bool writerStopping = false;        // under alsaLock
    std::atomic<bool> alsaLost{false};  // the writer found the device gone
    unsigned seeks = 0;                 // under the lock: anchors of blocks rendered before a seek are stale
    double lastDelaySeconds = 0.0;      // under the lock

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

// The ALSA writer: renders a block under the lock, writes it (waiting for room), then anchors
// the heard position on the delay the device reports just after.
void writeToAlsa(MusicDevice::State& s)
{
    int16_t samples[ALSA_BLOCK_FRAMES * 2];
    std::unique_lock<std::mutex> lock(s.alsaLock);
    for (;;) {
        s.woken.wait(lock, [&] { return s.writerPlaying || s.writerStopping; });
        if (s.writerStopping)
            return;
        const RenderedBlock block = s.track.renderBlock(samples, ALSA_BLOCK_FRAMES);
        const unsigned seeks = s.seeks;
        lock.unlock();
        const bool written = writeAlsaBlock(s.alsa, samples, ALSA_BLOCK_FRAMES);
        const long delay = written ? alsaDelayFrames(s.alsa) : 0;
        const double now = steadySeconds();
        lock.lock();
        if (!written) {
            s.alsaLost = true;
            return;
        }
        s.lastDelaySeconds = static_cast<double>(delay) / MUSIC_SAMPLE_RATE;
        if (block.steady && seeks == s.seeks) {
            s.anchorFrame = block.toFrame - static_cast<double>(delay);
            s.anchorTime = now;
            s.aheadLimit = block.toFrame;
        }
    }
}

bool openThroughAlsa(MusicDevice::State& s)
{
    std::string reason;
    if (!openAlsaOutput(s.alsa, &reason))
        return false;
    s.writerPlaying = s.writerStopping = false;
    s.alsaLost = false;
    s.seeks = 0;
    s.lastDelaySeconds = 0.0;
    s.writer = std::thread([&s] { writeToAlsa(s); });
    return true;
}

void closeAlsa(MusicDevice::State& s)
{
    if (!s.alsa.pcm)
        return;
    {
        std::lock_guard<std::mutex> lock(s.alsaLock);
        s.writerStopping = true;
    }
    s.woken.notify_all();
    if (s.writer.joinable())
        s.writer.join();
    if (underrunReportWanted())
        std::fprintf(stderr, "sablewind: %d underruns\n", s.alsa.underruns);
    closeAlsaOutput(s.alsa);
}

}  // namespace

MusicDevice::MusicDevice(MusicTrack& track) : state_(std::make_unique<State>(track))
{}

MusicDevice::~MusicDevice()
{
    closeAlsa(*state_);
    if (state_->device)
        SDL_CloseAudioDevice(state_->device);
}

bool MusicDevice::open(unsigned* error)
{
    State& s = *state_;
    quietSoundLibraries();
    s.anchorFrame = s.anchorTime = s.aheadLimit = 0.0;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if ((!driver || !*driver) && openThroughAlsa(s))
        return true;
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
    return true;
}

bool MusicDevice::isOpen() const
{
    return state_->device != 0 || state_->alsa.pcm != nullptr;
}

void MusicDevice::lock()
{
    if (state_->alsa.pcm)
        state_->alsaLock.lock();
    else if (state_->device)
        SDL_LockAudioDevice(state_->device);
}

void MusicDevice::unlock()
{
    if (state_->alsa.pcm)
        state_->alsaLock.unlock();
    else if (state_->device)
        SDL_UnlockAudioDevice(state_->device);
}

void MusicDevice::startLocked(double)
{
    State& s = *state_;
    s.anchorTime = steadySeconds();
    if (s.alsa.pcm) {
        // Nothing is heard before the first block has gone through the output's delay.
        s.aheadLimit = s.anchorFrame;
        s.writerPlaying = true;
        s.woken.notify_all();
        return;
    }
    s.aheadLimit = s.anchorFrame + s.deviceFrames;
    SDL_PauseAudioDevice(s.device, 0);
}

void MusicDevice::seekLocked(double frame, bool)
{
    State& s = *state_;
    ++s.seeks;
    s.anchorFrame = frame;
    s.anchorTime = steadySeconds();
    // Through ALSA the position waits at the sought frame until it reaches the ear.
    s.aheadLimit = s.alsa.pcm ? frame : frame + s.deviceFrames;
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

void MusicDevice::playOut(double deadline)
{
    State& s = *state_;
    if (s.alsa.pcm) {
        // What the output held when the last block went in: silence since the tape stop ended.
        double wait = 0.0;
        {
            std::lock_guard<std::mutex> lock(s.alsaLock);
            wait = s.lastDelaySeconds;
        }
        wait = std::min(wait, deadline - steadySeconds());
        if (wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        return;
    }
    // The silence the device already holds.
    SDL_Delay(static_cast<Uint32>(s.deviceFrames * 1000 / MUSIC_SAMPLE_RATE + 1));
}

void MusicDevice::close()
{
    State& s = *state_;
    if (s.alsa.pcm) {
        closeAlsa(s);
        return;
    }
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
    if (state_->alsa.pcm)
        return state_->alsaLost.load();
    // SDL marks a device it lost as stopped (and queues SDL_AUDIODEVICEREMOVED); an open device
    // is otherwise paused or playing.
    return state_->device != 0 && SDL_GetAudioDeviceStatus(state_->device) == SDL_AUDIO_STOPPED;
}
