// Spectral flux with KissFFT.
#include "tests/music/onset_strength.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FFT_SIZE = 512;

// Critical-band edges (Hz). Summing the spectrum into bands before taking the rise keeps the
// random bin-to-bin flicker of noise (cymbal and snare tails, risers) from looking like onsets.
// Nothing below 200 Hz: a 10 ms frame is shorter than a bass period, so the energy it sees
// there swells and shrinks with the waveform's phase. Kicks still show in their click and in
// the upper part of their pitch sweep.
constexpr float BAND_EDGES[] = {200,  300,  400,  510,  630,  770,  920,  1080, 1270, 1480,  1720,  2000,
                                2320, 2700, 3150, 3700, 4400, 5300, 6400, 7700, 9500, 12000, 15500, 22051};
constexpr int BAND_COUNT = sizeof(BAND_EDGES) / sizeof(BAND_EDGES[0]) - 1;

long indexAt(const OnsetCurve& curve, double seconds)
{
    return std::lround((seconds - curve.frameSeconds / 2) / curve.hopSeconds);
}

}  // namespace

OnsetCurve spectralFlux(const std::vector<float>& mono, int sampleRate)
{
    const int frame = sampleRate / 100;  // 10 ms
    const int hop = sampleRate / 400;    // 2.5 ms
    OnsetCurve curve;
    curve.hopSeconds = static_cast<double>(hop) / sampleRate;
    curve.frameSeconds = static_cast<double>(frame) / sampleRate;
    kiss_fftr_cfg plan = kiss_fftr_alloc(FFT_SIZE, 0, nullptr, nullptr);
    std::vector<float> window(frame), input(FFT_SIZE, 0.0f);
    for (int i = 0; i < frame; ++i)
        window[i] = 0.5f - 0.5f * std::cos(6.2831853f * i / frame);
    std::vector<kiss_fft_cpx> bins(FFT_SIZE / 2 + 1);
    std::vector<int> bandOfBin(bins.size());
    for (size_t k = 0; k < bins.size(); ++k) {
        float hz = static_cast<float>(k) * sampleRate / FFT_SIZE;
        int band = -1;  // below the first band: not counted
        while (band + 1 <= BAND_COUNT && hz >= BAND_EDGES[band + 1])
            ++band;
        bandOfBin[k] = band < BAND_COUNT ? band : -1;
    }
    std::vector<float> energy(BAND_COUNT), previous(BAND_COUNT, 0.0f);
    for (size_t start = 0; start + frame <= mono.size(); start += hop) {
        for (int i = 0; i < frame; ++i)
            input[i] = mono[start + i] * window[i];
        kiss_fftr(plan, input.data(), bins.data());
        std::fill(energy.begin(), energy.end(), 0.0f);
        for (size_t k = 0; k < bins.size(); ++k) {
            if (bandOfBin[k] >= 0)
                energy[bandOfBin[k]] += bins[k].r * bins[k].r + bins[k].i * bins[k].i;
        }
        float rise = 0.0f;
        for (int b = 0; b < BAND_COUNT; ++b) {
            float magnitude = std::sqrt(energy[b]);
            rise += std::fmax(0.0f, magnitude - previous[b]);
            previous[b] = magnitude;
        }
        curve.flux.push_back(rise);
    }
    kiss_fftr_free(plan);
    return curve;
}

double strongestOnset(const OnsetCurve& curve, double from, double to)
{
    long first = std::max(0L, indexAt(curve, from));
    long last = std::min(static_cast<long>(curve.flux.size()) - 1, indexAt(curve, to));
    long best = first;
    for (long n = first; n <= last; ++n) {
        if (curve.flux[n] > curve.flux[best])
            best = n;
    }
    return best * curve.hopSeconds + curve.frameSeconds / 2;
}

float medianFlux(const OnsetCurve& curve, double from, double to)
{
    long first = std::max(0L, indexAt(curve, from));
    long last = std::min(static_cast<long>(curve.flux.size()) - 1, indexAt(curve, to));
    if (last < first)
        return 0.0f;
    std::vector<float> values(curve.flux.begin() + first, curve.flux.begin() + last + 1);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

float fluxAt(const OnsetCurve& curve, double seconds)
{
    long n = std::clamp(indexAt(curve, seconds), 0L, static_cast<long>(curve.flux.size()) - 1);
    return curve.flux[n];
}
