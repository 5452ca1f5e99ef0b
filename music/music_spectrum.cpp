#include "music/music_spectrum.h"

#include "music/music_stream.h"
#include "core/portable_math.h"

#include <kiss_fftr.h>

#include <cmath>
#include <memory>

static_assert(sizeof(kiss_fft_cpx) == 2 * sizeof(float), "KissFFT must be built for float");

SpectrumAnalyser::SpectrumAnalyser()
{
    plan = kiss_fftr_alloc(SPECTRUM_FFT_SIZE, 0, nullptr, nullptr);
    const double pi = portable::acos(-1.0);
    for (int i = 0; i < SPECTRUM_FFT_SIZE; ++i)
        window[i] = static_cast<float>(0.5 - 0.5 * portable::cos(2.0 * pi * i / SPECTRUM_FFT_SIZE));
}

SpectrumAnalyser::~SpectrumAnalyser()
{
    kiss_fftr_free(plan);
}

void SpectrumAnalyser::analyse(const MusicSource& music, size_t frame, float* out)
{
    music.read(frame, stereo, SPECTRUM_FFT_SIZE);  // silence past the end
    for (int i = 0; i < SPECTRUM_FFT_SIZE; ++i) {
        const float mono =
            (static_cast<float>(stereo[i * 2]) + static_cast<float>(stereo[i * 2 + 1])) * (0.5f / 32768.0f);
        input[i] = mono * window[i];
    }
    kiss_fftr(static_cast<kiss_fftr_cfg>(plan), input, reinterpret_cast<kiss_fft_cpx*>(bins));
    // A sine of amplitude A puts A × N / 4 into its bin under a Hann window (N / 2 from the
    // transform, halved again by the window's mean), so 4 / N brings it back to A.
    const float scale = 4.0f / SPECTRUM_FFT_SIZE;
    for (int k = 0; k < SPECTRUM_SIZE; ++k)
        out[k] = std::sqrt(bins[2 * k] * bins[2 * k] + bins[2 * k + 1] * bins[2 * k + 1]) * scale;
}

MusicLoad attachMusicSpectrum(OfflineClock& clock, const std::string& path, std::string* reason)
{
    auto music = std::make_shared<MusicStream>();
    const MusicLoad result = music->open(path, reason);
    if (result != MusicLoad::LOADED)
        return result;
    auto analyser = std::make_shared<SpectrumAnalyser>();
    clock.setSpectrumProvider([music, analyser](float seconds, float* buffer) {
        analyser->analyse(*music, secondsToMusicBytes(seconds) / 4, buffer);
    });
    return result;
}
