// Decoding the music file into the one format the presentation plays and measures:
// 44 100 Hz, 16-bit signed, stereo, interleaved (left, right, left, right ...).
//
// The whole track is decoded up front, so playback, seeking and the spectrum all read from one
// plain array. Mono files are doubled onto both channels; other sample rates are resampled
// linearly. Files with more than two channels are refused.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DecodedMusic {
    std::vector<int16_t> samples;  // interleaved stereo at MUSIC_SAMPLE_RATE

    size_t frameCount() const { return samples.size() / 2; }
};

enum class MusicLoad {
    LOADED,
    MISSING,     // no file of that name
    UNREADABLE,  // present but not a decodable Ogg Vorbis stream (reason says why)
};

// Decodes an Ogg Vorbis file. On anything but LOADED, out is empty and *reason (when given)
// holds a short explanation.
MusicLoad decodeMusicFile(const std::string& path, DecodedMusic& out, std::string* reason);

// Linear resampling of interleaved stereo from one rate to another (used for files that are not
// at 44 100 Hz). Returns the input unchanged when the rates are equal.
std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int fromRate, int toRate);
