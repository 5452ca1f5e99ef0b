#include "core/linux/music_track.h"

#include "core/linux/display.h"
#include "core/offline_clock.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

MusicTrack musicTrack;

namespace {

// Error codes printed by MusicTrack::fail: which step of opening the sound failed.
constexpr int ERROR_NO_SOUND_SYSTEM = 1;  // no audio driver could be started
constexpr int ERROR_NO_DEVICE = 2;        // the output device refused to open

constexpr int DEVICE_BUFFER_FRAMES = 1024;  // about 23 ms: the most picture and sound may differ
constexpr double CLOSE_TIMEOUT_SECONDS = 2.0;  // a stalled device must not hang the exit

double nowSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Holds the device lock for a scope; does nothing while no device is open.
struct DeviceLock {
    explicit DeviceLock(uint32_t device) : device(device)
    {
        if (device)
            SDL_LockAudioDevice(device);
    }
    ~DeviceLock()
    {
        if (device)
            SDL_UnlockAudioDevice(device);
    }
    uint32_t device;
};

void SDLCALL feedDevice(void* track, Uint8* stream, int length)
{
    static_cast<MusicTrack*>(track)->renderBlock(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace

MusicTrack::~MusicTrack()
{
    // Reached only when the process ends without the tape stop (a failed start-up).
    if (device_)
        SDL_CloseAudioDevice(device_);
}

void MusicTrack::open(const char* path)
{
    if (device_)
        close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            errorCode_ = ERROR_NO_SOUND_SYSTEM;
            fail("Can't initialize device");
        }
        audioStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = MUSIC_SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = feedDevice;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the callback always
    // fills 44 100 Hz 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        errorCode_ = ERROR_NO_DEVICE;
        fail("Can't initialize device");
    }
    deviceFrames_ = have.samples > 0 ? have.samples : DEVICE_BUFFER_FRAMES;

    auto decoded = std::make_unique<DecodedMusic>();
    std::string reason;
    const MusicLoad loaded = decodeMusicFile(path, *decoded, &reason);
    if (loaded == MusicLoad::UNREADABLE)
        std::fprintf(stderr, "sablewind: %s: %s; playing without music\n", path, reason.c_str());

    DeviceLock lock(device_);
    music_ = loaded == MusicLoad::LOADED ? std::move(decoded) : nullptr;
    playback_ = MusicPlayback();
    playback_.music = music_.get();
    playing_ = false;
    anchorFrame_ = anchorTime_ = aheadLimit_ = lastHeard_ = 0.0;
    lastOutputPeak_ = 0;
}

void MusicTrack::play()
{
    DeviceLock lock(device_);
    playing_ = true;
    anchorTime_ = nowSeconds();
    aheadLimit_ = anchorFrame_ + deviceFrames_;
    if (device_)
        SDL_PauseAudioDevice(device_, 0);
}

uint32_t MusicTrack::lengthBytes() const
{
    if (!music_)
        return 0;
    return static_cast<uint32_t>(std::min<size_t>(music_->frameCount(), UINT32_MAX / 4) * 4);
}

double MusicTrack::heardFrameLocked(double now)
{
    double frame = anchorFrame_;
    if (playing_) {
        frame += (now - anchorTime_) * MUSIC_SAMPLE_RATE;
        if (music_)
            frame = std::min({frame, aheadLimit_, static_cast<double>(music_->frameCount())});
    }
    // Never backwards between seeks: a fresh anchor may sit a little behind the estimate.
    frame = std::max({frame, lastHeard_, 0.0});
    lastHeard_ = frame;
    return frame;
}

uint32_t MusicTrack::positionBytes()
{
    DeviceLock lock(device_);
    const double frame = std::min(heardFrameLocked(nowSeconds()), static_cast<double>(UINT32_MAX / 4));
    return static_cast<uint32_t>(frame) * 4u;
}

float MusicTrack::bytesToSeconds(uint32_t bytes)
{
    return musicBytesToSeconds(bytes);
}

uint32_t MusicTrack::seekTo(float seconds)
{
    uint32_t bytes = secondsToMusicBytes(seconds);  // before the start: 0
    if (music_)
        bytes = std::min(bytes, lengthBytes());
    const double frame = bytes / 4;
    DeviceLock lock(device_);
    playback_.seekFrame(bytes / 4);
    anchorFrame_ = frame;
    anchorTime_ = nowSeconds();
    aheadLimit_ = frame + deviceFrames_;
    lastHeard_ = frame;
    return bytes;
}

void MusicTrack::fetchSpectrum(float* buffer)
{
    if (!music_) {
        std::fill(buffer, buffer + SPECTRUM_SIZE, 0.0f);
        return;
    }
    // The decoded samples do not change while the track is open, so only the position needs the lock.
    analyser_.analyse(*music_, positionBytes() / 4, buffer);
}

void MusicTrack::renderBlock(int16_t* out, int frames)
{
    const double now = nowSeconds();
    const double start = playback_.readFrame;
    playback_.render(out, frames);

    int peak = 0;
    for (int i = 0; i < frames * 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    lastOutputPeak_ = peak;

    if (music_ && !playback_.tapeStopping) {
        // The device still holds about one block ahead of this one: that is what is heard now.
        anchorFrame_ = start - deviceFrames_;
        anchorTime_ = now;
        aheadLimit_ = playback_.readFrame;
    }
}

void MusicTrack::close()
{
    if (!device_)
        return;
    if (playing_) {
        {
            DeviceLock lock(device_);
            playback_.startTapeStop();
        }
        const double start = nowSeconds();
        for (;;) {
            bool done;
            {
                DeviceLock lock(device_);
                done = playback_.tapeStopDone();
            }
            if (done || nowSeconds() - start > CLOSE_TIMEOUT_SECONDS)
                break;
            SDL_Delay(1);
        }
        // Let the device play out the silence it already holds.
        SDL_Delay(static_cast<Uint32>(deviceFrames_ * 1000 / MUSIC_SAMPLE_RATE + 1));
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();  // the last user of SDL also frees its shared state
    }
    audioStarted_ = false;
    playing_ = false;
    playback_ = MusicPlayback();
    music_.reset();
}

void MusicTrack::fail(const char* message)
{
    std::printf("Error(%d): %s\n", errorCode_, message);
    std::fflush(stdout);
    std::fprintf(stderr, "sablewind: sound: %s\n", SDL_GetError());
    if (device_)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
    // Unlike a plain exit, give the screen back first: a switched display mode would outlive us.
    display.close();
    std::exit(1);
}
