#include "platform/linux/alsa_output.h"

#include "core/music_clock.h"

#include <cstdlib>

namespace {

// The device's own buffer: four blocks, about 93 ms, so a writer thread kept waiting (a busy
// machine, a seek's decoding under the lock) still has sound in hand; the picture follows the
// delay whatever it is. A sound server may hold more on its own (PULSE_LATENCY_MSEC); the
// delay counts that too.
constexpr unsigned BUFFER_MICROSECONDS = 4u * ALSA_BLOCK_FRAMES * 1000000u / MUSIC_SAMPLE_RATE;

}  // namespace

bool openAlsaOutput(AlsaOutput& output, std::string* reason)
{
    const char* named = std::getenv("AUDIODEV");
    const char* device = named && *named ? named : "default";
    int error = snd_pcm_open(&output.pcm, device, SND_PCM_STREAM_PLAYBACK, 0);
    if (error < 0) {
        output.pcm = nullptr;
        *reason = std::string("ALSA: ") + snd_strerror(error);
        return false;
    }
    error = snd_pcm_set_params(output.pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 2, MUSIC_SAMPLE_RATE, 1,
                               BUFFER_MICROSECONDS);
    if (error < 0) {
        *reason = std::string("ALSA: ") + snd_strerror(error);
        snd_pcm_close(output.pcm);
        output.pcm = nullptr;
        return false;
    }
    output.underruns = 0;
    return true;
}

bool writeAlsaBlock(AlsaOutput& output, const int16_t* samples, int frames)
{
    while (frames > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(output.pcm, samples, static_cast<snd_pcm_uframes_t>(frames));
        if (written == -EPIPE)
            ++output.underruns;
        if (written < 0) {
            // An underrun or a suspend is recovered and the block written again; anything else
            // means the device went away.
            if (snd_pcm_recover(output.pcm, static_cast<int>(written), 1) < 0)
                return false;
            continue;
        }
        samples += written * 2;
        frames -= static_cast<int>(written);
    }
    return true;
}

long alsaDelayFrames(AlsaOutput& output)
{
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(output.pcm, &delay) < 0 || delay < 0)
        return 0;
    return static_cast<long>(delay);
}

void closeAlsaOutput(AlsaOutput& output)
{
    if (!output.pcm)
        return;
    snd_pcm_drop(output.pcm);
    snd_pcm_close(output.pcm);
    output.pcm = nullptr;
}
