#include "core/win/music_track.h"

#include "core/offline_clock.h"
#include "core/win/display.h"
#include "core/win/wave_output.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

MusicTrack musicTrack;

namespace {

// 8 blocks of 1024 frames: about 190 ms queued, enough to ride out a slow frame or a busy
// machine; the clock reads the device, so the queue's length does not delay the picture.
constexpr int BLOCK_FRAMES = 1024;
constexpr int BLOCK_COUNT = 8;
constexpr double TAPE_STOP_TIMEOUT_SECONDS = 2.0;  // a stalled device must not hang the exit
constexpr double DRAIN_TIMEOUT_SECONDS = 1.0;

double nowSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void fillFromTrack(void* track, int16_t* out, int frames)
{
    static_cast<MusicTrack*>(track)->renderBlock(out, frames);
}

// Polls a condition under the output's lock, 1 ms apart, until it holds or the time is up.
template <typename Condition>
void waitLocked(WaveOutput& output, double timeoutSeconds, Condition done)
{
    const double start = nowSeconds();
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(output.lock);
            if (done())
                return;
        }
        if (nowSeconds() - start > timeoutSeconds)
            return;
        Sleep(1);
    }
}

}  // namespace

MusicTrack::MusicTrack() = default;

MusicTrack::~MusicTrack()
{
    // Reached only when the process ends without the tape stop (a failed start-up).
    output_.reset();
}

void MusicTrack::open(const char* path)
{
    if (output_)
        close();
    auto output = std::make_unique<WaveOutput>();
    if (!output->open(BLOCK_FRAMES, BLOCK_COUNT, fillFromTrack, this, &errorCode_))
        fail("Can't initialize device");
    output_ = std::move(output);

    auto decoded = std::make_unique<DecodedMusic>();
    std::string reason;
    const MusicLoad loaded = decodeMusicFile(path, *decoded, &reason);
    if (loaded == MusicLoad::UNREADABLE)
        std::fprintf(stderr, "sablewind: %s: %s; playing without music\n", path, reason.c_str());

    std::lock_guard<std::mutex> guard(output_->lock);
    music_ = loaded == MusicLoad::LOADED ? std::move(decoded) : nullptr;
    playback_ = MusicPlayback();
    playback_.music = music_.get();
    playing_ = false;
    anchorFrame_ = lastHeard_ = anchorTime_ = 0.0;
    anchorPlayed_ = 0;
    lastOutputPeak_ = 0;
}

void MusicTrack::play()
{
    if (!output_ || playing_)
        return;
    std::lock_guard<std::mutex> guard(output_->lock);
    playing_ = true;
    anchorFrame_ = playback_.readFrame;
    anchorPlayed_ = output_->playedFrames();
    anchorTime_ = nowSeconds();
    output_->startLocked();
}

uint32_t MusicTrack::lengthBytes() const
{
    if (!music_)
        return 0;
    return static_cast<uint32_t>(std::min<size_t>(music_->frameCount(), UINT32_MAX / 4) * 4);
}

double MusicTrack::heardFrameLocked()
{
    double frame = anchorFrame_;
    if (playing_) {
        const uint64_t played = output_->playedFrames();
        if (played > anchorPlayed_)
            frame += static_cast<double>(played - anchorPlayed_);
        // Some devices (Wine's among them) count a block as played once they have passed it on,
        // ahead of the speaker: what is heard cannot be further on than the time that passed.
        frame = std::min(frame, anchorFrame_ + (nowSeconds() - anchorTime_) * MUSIC_SAMPLE_RATE);
        if (music_)
            frame = std::min(frame, static_cast<double>(music_->frameCount()));
    }
    // Never backwards between seeks.
    frame = std::max({frame, lastHeard_, 0.0});
    lastHeard_ = frame;
    return frame;
}

uint32_t MusicTrack::positionBytes()
{
    if (!output_)
        return 0;
    std::lock_guard<std::mutex> guard(output_->lock);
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
    if (!output_)
        return bytes;
    std::lock_guard<std::mutex> guard(output_->lock);
    // What the device still holds belongs to the old place: drop it and queue the new one.
    if (playing_)
        output_->stopLocked();
    playback_.seekFrame(bytes / 4);
    anchorFrame_ = lastHeard_ = bytes / 4;
    anchorPlayed_ = output_->playedFrames();
    anchorTime_ = nowSeconds();
    if (playing_)
        output_->startLocked();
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
    playback_.render(out, frames);
    int peak = 0;
    for (int i = 0; i < frames * 2; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    lastOutputPeak_ = peak;
}

void MusicTrack::close()
{
    if (!output_)
        return;
    if (playing_) {
        {
            std::lock_guard<std::mutex> guard(output_->lock);
            playback_.startTapeStop();
        }
        // The feeder renders the whole slide and one silent block after it into the queue, then
        // the queue plays out.
        waitLocked(*output_, TAPE_STOP_TIMEOUT_SECONDS,
                   [&] { return playback_.tapeStopDone() && lastOutputPeak_.load() == 0; });
        {
            std::lock_guard<std::mutex> guard(output_->lock);
            output_->holdLocked();
        }
        waitLocked(*output_, DRAIN_TIMEOUT_SECONDS, [&] { return output_->drainedLocked(); });
    }
    output_.reset();
    playing_ = false;
    playback_ = MusicPlayback();
    music_.reset();
}

void MusicTrack::fail(const char* message)
{
    std::printf("Error(%u): %s\n", errorCode_, message);
    std::fflush(stdout);
    output_.reset();
    // Unlike a plain exit, give the screen back first: a switched display mode would outlive us.
    display.close();
    std::exit(1);
}
