/*
 * Maps each output frame to two neighbouring source frames and a weight, then blends both channels
 * with them; the output length is settled beforehand from the ratio of the rates.
 */
#include "music/music_resampling.h"

#include <algorithm>

ResamplePoint resamplePoint(size_t i, double step, size_t inFrames)
{
    const double at = static_cast<double>(i) * step;
    size_t left = static_cast<size_t>(at);
    // Keeps left + 1 inside the input: with 10 frames, position 9.5 gives left 8 and weight 1.0,
    // the last frame itself.
    if (left >= inFrames - 1)
        left = inFrames - 2;
    return ResamplePoint{left, std::min(1.0, at - static_cast<double>(left))};
}

size_t resampledFrameCount(size_t inFrames, int fromRate, int toRate)
{
    if (fromRate == toRate || inFrames < 2)
        return inFrames;
    // Multiplied in double and rounded down: 3 frames from 48000 to 44100 give 2.
    return static_cast<size_t>(static_cast<double>(inFrames) * toRate / fromRate);
}

std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int fromRate, int toRate)
{
    const size_t inFrames = stereo.size() / 2;
    if (fromRate == toRate || inFrames < 2)
        return stereo;
    const size_t outFrames = resampledFrameCount(inFrames, fromRate, toRate);
    std::vector<int16_t> out(outFrames * 2);
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t i = 0; i < outFrames; ++i) {
        const ResamplePoint point = resamplePoint(i, step, inFrames);
        for (int c = 0; c < 2; ++c)
            out[i * 2 + c] =
                interpolateSample(stereo[point.left * 2 + c], stereo[(point.left + 1) * 2 + c], point.weight);
    }
    return out;
}
