// The sound output Linux plays through when no SDL audio driver is asked for: ALSA's default
// device (or AUDIODEV), which on a desktop goes through the PulseAudio or PipeWire plugin.
//
// It exists because it can tell what SDL cannot: how long a frame written now takes to be
// heard (snd_pcm_delay counts the sound server's buffer and the sink's latency, a Bluetooth
// headset's or a television's included), so the picture can follow the position really heard.
#pragma once
#include <alsa/asoundlib.h>

#include <string>

constexpr int ALSA_BLOCK_FRAMES = 1024;  // about 23 ms written at a time

struct AlsaOutput {
    snd_pcm_t* pcm = nullptr;
    int underruns = 0;  // each one refilled and played on; counted for SABLEWIND_REPORT_UNDERRUNS
};

// Opens 44 100 Hz 16-bit stereo on the device, blocking writes. False (nothing left open) when
// the device cannot be opened or set up; *reason says why.
bool openAlsaOutput(AlsaOutput& output, std::string* reason);

// Writes a whole block, riding over an underrun. False when the device is gone.
bool writeAlsaBlock(AlsaOutput& output, const int16_t* samples, int frames);

// Frames written but not yet heard; 0 when the device cannot tell.
long alsaDelayFrames(AlsaOutput& output);

// Drops what the device holds and closes it.
void closeAlsaOutput(AlsaOutput& output);
