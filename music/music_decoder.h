// The music in the one format the presentation plays and measures: 44 100 Hz, 16-bit signed,
// stereo, interleaved (left, right, left, right ...).
//
// The presentation itself streams the file (music/music_stream.h); DecodedMusic holds a whole
// track in memory, for tools and tests that want every sample at once. It decodes through the
// stream, so it takes the same files and gives the same frames.
#pragma once
#include "music/music_source.h"
#include "music/music_stream.h"

#include <cstdint>
#include <string>
#include <vector>

struct DecodedMusic : MusicSource {
    std::vector<int16_t> samples;  // interleaved stereo at MUSIC_SAMPLE_RATE

    size_t frameCount() const override { return samples.size() / 2; }
    void read(size_t from, int16_t* out, size_t count) const override;
};

// Decodes a whole Ogg Vorbis file, as far as it decodes. On anything but LOADED, out is empty
// and *reason (when given) holds a short explanation.
MusicLoad decodeMusicFile(const std::string& path, DecodedMusic& out, std::string* reason);
