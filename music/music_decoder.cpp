#include "music/music_decoder.h"

#include "core/music_clock.h"
#include "music/music_stream.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

void DecodedMusic::read(size_t from, int16_t* out, size_t count) const
{
    const size_t frames = frameCount();
    const size_t copied = from < frames ? std::min(count, frames - from) : 0;
    if (copied)
        std::memcpy(out, samples.data() + from * 2, copied * 4);
    std::memset(out + copied * 2, 0, (count - copied) * 4);
}

ResamplePoint resamplePoint(size_t i, double step, size_t inFrames)
{
    const double at = static_cast<double>(i) * step;
    size_t left = static_cast<size_t>(at);
    if (left >= inFrames - 1)
        left = inFrames - 2;
    return ResamplePoint{left, std::min(1.0, at - static_cast<double>(left))};
}

size_t resampledFrameCount(size_t inFrames, int fromRate, int toRate)
{
    if (fromRate == toRate || inFrames < 2)
        return inFrames;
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
        for (int c = 0; c < 2; ++c) {
            const double a = stereo[point.left * 2 + c];
            const double b = stereo[(point.left + 1) * 2 + c];
            out[i * 2 + c] = static_cast<int16_t>(std::lround(a + (b - a) * point.weight));
        }
    }
    return out;
}

MusicLoad decodeMusicFile(const std::string& path, DecodedMusic& out, std::string* reason)
{
    out.samples.clear();
    MusicStream stream;
    const MusicLoad result = stream.open(path, reason);
    if (result != MusicLoad::LOADED)
        return result;
    // Grown by what really decodes, never reserved from what the file says its length is.
    constexpr size_t CHUNK_FRAMES = 65536;
    for (size_t at = 0;;) {
        const size_t before = out.samples.size();
        out.samples.resize(before + CHUNK_FRAMES * 2);
        const size_t got = stream.readDecoded(at, out.samples.data() + before, CHUNK_FRAMES);
        out.samples.resize(before + got * 2);
        at += got;
        if (got < CHUNK_FRAMES)
            break;
    }
    out.samples.shrink_to_fit();
    return MusicLoad::LOADED;
}
