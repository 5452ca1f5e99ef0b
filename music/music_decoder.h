// The music in the one format the presentation plays and measures: 44 100 Hz, 16-bit signed,
// stereo, interleaved (left, right, left, right ...).
//
// The presentation itself streams the file (music/music_stream.h); DecodedMusic holds a whole
// track in memory, for tools and tests that want every sample at once. Mono files are doubled
// onto both channels; other sample rates are resampled linearly. Files with more than two
// channels are refused.
#pragma once
#include "music/music_source.h"

#include <cstdint>
#include <string>
#include <vector>

struct DecodedMusic : MusicSource {
    std::vector<int16_t> samples;  // interleaved stereo at MUSIC_SAMPLE_RATE

    size_t frameCount() const override { return samples.size() / 2; }
    void read(size_t from, int16_t* out, size_t count) const override;
};

enum class MusicLoad {
    LOADED,
    MISSING,     // no file of that name
    UNREADABLE,  // present but not a decodable Ogg Vorbis stream (reason says why)
};

// Decodes a whole Ogg Vorbis file, as far as it decodes. On anything but LOADED, out is empty
// and *reason (when given) holds a short explanation.
MusicLoad decodeMusicFile(const std::string& path, DecodedMusic& out, std::string* reason);

// Linear resampling of interleaved stereo from one rate to another (used for files that are not
// at 44 100 Hz). Returns the input unchanged when the rates are equal.
std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int fromRate, int toRate);

// Output frame i of that resampling interpolates source frames left and left + 1, the second
// weighted by weight. step is fromRate / toRate; inFrames is at least 2.
struct ResamplePoint {
    size_t left;
    double weight;
};
ResamplePoint resamplePoint(size_t i, double step, size_t inFrames);
// How many output frames a resampling of inFrames source frames gives.
size_t resampledFrameCount(size_t inFrames, int fromRate, int toRate);
