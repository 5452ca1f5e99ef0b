// Onset measure for the music tests: spectral flux, the summed rise of the spectrum's
// magnitude, band by band, from one short frame to the next. Hits show up as sharp peaks.
#pragma once
#include <vector>

struct OnsetCurve {
    std::vector<float> flux;  // one value per hop
    double hopSeconds = 0.0;
    double frameSeconds = 0.0;  // flux[n] belongs to the frame centred at n * hop + frame / 2
};

// Flux of 10 ms frames (441 samples, Hann window, zero-padded to 512) every 2.5 ms, over 23
// critical bands from 200 Hz up.
OnsetCurve spectralFlux(const std::vector<float>& mono, int sampleRate);

// Time of the largest flux with a frame centre in [from, to].
double strongestOnset(const OnsetCurve& curve, double from, double to);

// Median flux with a frame centre in [from, to].
float medianFlux(const OnsetCurve& curve, double from, double to);

// Flux at the frame centred nearest to a time.
float fluxAt(const OnsetCurve& curve, double seconds);
