#include "platform/shell/music_track.h"

#include "core/offline_clock.h"
#include "core/steady_seconds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

MusicTrack musicTrack;

namespace {

constexpr double TAPE_STOP_TIMEOUT_SECONDS = 2.0;  // a stalled device must not hang the exit

}  // namespace

MusicTrack::MusicTrack() : device_(*this)
{}

void MusicTrack::sayNotices()
{
    for (const std::string& line : notices_)
        std::fprintf(stderr, "%s\n", line.c_str());
    notices_.clear();
}

bool MusicTrack::open(const char* path)
{
    if (isOpen())
        close();
    path_ = path;
    errorCode_ = 0;
    const bool withDevice = device_.open(&errorCode_);
    std::string why;
    if (!withDevice) {
        why = device_.closeAfterFailure();
        if (why.empty())
            why = "error " + std::to_string(errorCode_);
    }

    // Two decoders on the one file: the device's thread plays from one under the device's lock,
    // the frame loop reads the spectrum from the other without waiting for it.
    auto played = std::make_unique<MusicStream>();
    auto analysed = std::make_unique<MusicStream>();
    std::string reason;
    MusicLoad loaded = played->open(path, &reason);
    if (loaded == MusicLoad::LOADED)
        loaded = analysed->open(path, &reason);
    notices_.clear();
    if (loaded != MusicLoad::LOADED) {
        notices_.push_back(std::string("sablewind: ") + path + ": " + reason +
                           "; the presentation plays silent on the wall clock");
        played.reset();
        analysed.reset();
    }
    if (!withDevice)
        notices_.push_back("sablewind: no sound device (" + why + "); the presentation plays silent on the wall clock");

    MusicDeviceLock lock(device_);
    music_ = std::move(played);
    spectrumMusic_ = std::move(analysed);
    playback_ = MusicPlayback();
    playback_.music = music_.get();
    playing_ = false;
    lastHeard_ = 0.0;
    lastOutputPeak_ = 0;
    musicUnreadable_ = false;
    wallClock_ = !withDevice;
    wallFrame_ = wallTime_ = 0.0;
    open_ = true;
    return true;
}

void MusicTrack::play()
{
    if (!isOpen() || playing_)
        return;
    MusicDeviceLock lock(device_);
    playing_ = true;
    if (wallClock_)
        wallTime_ = steadySeconds();
    else
        device_.startLocked(playback_.readFrame);
}

uint32_t MusicTrack::lengthBytes() const
{
    if (!music_)
        return 0;
    return static_cast<uint32_t>(std::min<size_t>(music_->frameCount(), UINT32_MAX / 4) * 4);
}

double MusicTrack::heardFrameLocked()
{
    double frame = 0.0;
    if (wallClock_)
        frame = wallFrame_ + (playing_ ? (steadySeconds() - wallTime_) * MUSIC_SAMPLE_RATE : 0.0);
    else
        frame = device_.heardFrameLocked(playing_, music_ != nullptr) - (playing_ ? extraDelayFrames_ : 0.0);
    if (playing_ && music_)
        frame = std::min(frame, static_cast<double>(music_->frameCount()));
    // Never backwards between seeks: a fresh anchor may sit a little behind the estimate.
    frame = std::max({frame, lastHeard_, 0.0});
    lastHeard_ = frame;
    return frame;
}

uint32_t MusicTrack::positionBytes()
{
    if (!isOpen())
        return 0;
    noticeLostSound();
    MusicDeviceLock lock(device_);
    const double frame = std::min(heardFrameLocked(), static_cast<double>(UINT32_MAX / 4));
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
    if (!isOpen())
        return bytes;
    MusicDeviceLock lock(device_);
    playback_.seekFrame(bytes / 4);
    lastHeard_ = bytes / 4;
    if (wallClock_) {
        wallFrame_ = bytes / 4;
        wallTime_ = steadySeconds();
    } else {
        device_.seekLocked(bytes / 4, playing_);
    }
    return bytes;
}

void MusicTrack::fetchSpectrum(float* buffer)
{
    // Read first: the position is where music found unreadable is let go.
    const uint32_t position = positionBytes();
    if (!music_) {
        std::fill(buffer, buffer + SPECTRUM_SIZE, 0.0f);
        return;
    }
    // The spectrum has a decoder of its own, so only the position needs the lock.
    analyser_.analyse(*spectrumMusic_, position / 4, buffer);
}

RenderedBlock MusicTrack::renderBlock(int16_t* out, int frames)
{
    const double from = playback_.readFrame;
    playback_.render(out, frames);

    int peak = 0;
    for (int i = 0; i < frames * 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    lastOutputPeak_ = peak;
    if (music_ && music_->unreadable())
        musicUnreadable_ = true;

    return RenderedBlock{from, playback_.readFrame, music_ && !playback_.tapeStopping};
}

void MusicTrack::goOnWallClock()
{
    if (wallClock_)
        return;
    double heard = 0.0;
    {
        MusicDeviceLock lock(device_);
        heard = heardFrameLocked();
    }
    // Nothing is heard from here on, so the device has nothing left to time or play.
    if (device_.isOpen())
        device_.close();
    wallClock_ = true;
    wallFrame_ = heard;
    wallTime_ = steadySeconds();
}

void MusicTrack::noticeLostSound()
{
    const bool musicLost = music_ && (musicUnreadable_.load() || spectrumMusic_->unreadable());
    if (musicLost) {
        goOnWallClock();
        std::fprintf(stderr, "sablewind: %s: %s; the presentation goes on silent on the wall clock\n", path_.c_str(),
                     music_->unreadable() ? music_->failure().c_str() : spectrumMusic_->failure().c_str());
        // As if there had been no music: the device is closed, so nothing else reads it.
        playback_.music = nullptr;
        music_.reset();
        spectrumMusic_.reset();
        return;
    }
    if (!wallClock_ && device_.lost()) {
        goOnWallClock();
        std::fprintf(stderr, "sablewind: the sound device was lost; the presentation goes on silent on the wall "
                             "clock\n");
    }
}

void MusicTrack::stopAtOnce()
{
    if (device_.isOpen())
        device_.close();
}

void MusicTrack::close()
{
    if (!isOpen())
        return;
    if (playing_ && device_.isOpen()) {
        {
            MusicDeviceLock lock(device_);
            playback_.startTapeStop();
        }
        // The device renders the slide block by block as it asks for them.
        const double deadline = steadySeconds() + TAPE_STOP_TIMEOUT_SECONDS;
        device_.waitLocked(deadline, [&] { return playback_.tapeStopDone(); });
        device_.playOut(deadline);
    }
    if (device_.isOpen())
        device_.close();
    open_ = false;
    wallClock_ = false;
    playing_ = false;
    playback_ = MusicPlayback();
    music_.reset();
    spectrumMusic_.reset();
}
