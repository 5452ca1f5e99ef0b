// Where the music's samples come from: 44 100 Hz, 16-bit signed, stereo, interleaved
// (left, right, left, right ...), read by frame number.
//
// Playback and the spectrum read through this, so they neither know nor care whether the
// samples sit in memory (DecodedMusic) or are decoded from the file as they are asked for
// (MusicStream).
#pragma once
#include <cstddef>
#include <cstdint>

class MusicSource {
public:
    virtual ~MusicSource() = default;

    virtual size_t frameCount() const = 0;
    // Copies frames [from, from + count) into out (2 × count values). Frames the source
    // cannot give, past its end or where a damaged file stops decoding, are silence.
    // Logically const: reading never changes what the source holds.
    virtual void read(size_t from, int16_t* out, size_t count) const = 0;
};
