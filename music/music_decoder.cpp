/*
 * Decodes a track into one growing vector by pulling fixed-size blocks from a MusicStream, then
 * serves reads by frame from that vector.
 */
#include "music/music_decoder.h"

#include <algorithm>
#include <cstring>

void DecodedMusic::read(size_t from, int16_t* out, size_t count) const
{
    const size_t frames = frameCount();
    // Testing from first keeps the unsigned subtraction from wrapping. With 100 frames stored,
    // reading 8 from frame 96 copies 4 and zeroes 4.
    const size_t copied = from < frames ? std::min(count, frames - from) : 0;
    if (copied)
        std::memcpy(out, samples.data() + from * 2, copied * 4);
    std::memset(out + copied * 2, 0, (count - copied) * 4);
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
        // A short block ends the loop, so exactly 65536 frames take a second, empty pass.
        if (got < CHUNK_FRAMES)
            break;
    }
    out.samples.shrink_to_fit();
    return MusicLoad::LOADED;
}
