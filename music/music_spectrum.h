// The music's spectrum: 512 magnitudes from a 1024-sample FFT of the mono mix, taken at a play
// position of the track.
//
// Samples from the position onward are Hann-windowed before the transform, and magnitudes are
// scaled so that a full-scale sine centred on a bin reads close to 1.0 there. Past the end of
// the track the missing samples count as silence. The analyser owns its FFT plan and buffers,
// so analysing a frame allocates nothing.
#pragma once
#include "music/music_stream.h"
#include "core/offline_clock.h"

#include <string>

constexpr int SPECTRUM_FFT_SIZE = 2 * SPECTRUM_SIZE;

struct SpectrumAnalyser {
    SpectrumAnalyser();
    ~SpectrumAnalyser();
    SpectrumAnalyser(const SpectrumAnalyser&) = delete;
    SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

    // Fills out[0 .. SPECTRUM_SIZE) for the samples starting at frame (bin 0 is the mean).
    void analyse(const MusicSource& music, size_t frame, float* out);

    void* plan = nullptr;  // kiss_fftr_cfg, kept opaque so users need no KissFFT headers
    float window[SPECTRUM_FFT_SIZE];
    int16_t stereo[SPECTRUM_FFT_SIZE * 2];
    float input[SPECTRUM_FFT_SIZE];
    float bins[2 * (SPECTRUM_SIZE + 1)];  // SPECTRUM_SIZE + 1 complex values, re/im pairs
};

// Opens the music file and lets the offline clock read the spectrum from it, decoding only the
// frames each reading needs, so captured frames see the same spectrum as live play. When the file cannot be decoded the clock is left
// as it was (silent spectrum) and the result says why.
MusicLoad attachMusicSpectrum(OfflineClock& clock, const std::string& path, std::string* reason);
