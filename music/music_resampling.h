// Linear resampling of interleaved stereo 16-bit samples, for music files that are not at
// 44 100 Hz: output frame i lies at i × fromRate / toRate source frames and interpolates the
// two source frames around it. The stream resamples frame by frame as it decodes;
// resampleStereo does a whole buffer the same way.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Output frame i interpolates source frames left and left + 1, the second weighted by weight.
// step is fromRate / toRate; inFrames is at least 2.
struct ResamplePoint {
    size_t left;
    double weight;
};
ResamplePoint resamplePoint(size_t i, double step, size_t inFrames);

// How many output frames a resampling of inFrames source frames gives.
size_t resampledFrameCount(size_t inFrames, int fromRate, int toRate);

// One channel of an output frame: a, b the two source samples, rounded to the nearest.
inline int16_t interpolateSample(double a, double b, double weight)
{
    return static_cast<int16_t>(std::lround(a + (b - a) * weight));
}

// The whole of stereo from one rate to another. Returns the input unchanged when the rates
// are equal or there are fewer than two frames.
std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int fromRate, int toRate);
