/*
 * Decodes an Ogg Vorbis file chunk by chunk into one interleaved stereo array, then brings that
 * array to MUSIC_SAMPLE_RATE in a single pass. The channel count and rate are read once before the
 * loop and each chunk is checked against them, because the resampler assumes one rate for the
 * whole array. Once the file is open, failures go through refuse, which empties the output, while
 * the VorbisFile guard closes the decoder.
 */
#include "core/music_decoder.h"

#include "core/music_clock.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Closes the decoder whatever way decoding ends.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    // The open flag is set only after ov_open_callbacks succeeds. From then on ov_clear also
    // closes the FILE handle, so nothing else may close it.
    ~VorbisFile()
    {
        if (open)
            ov_clear(&file);
    }
};

MusicLoad refuse(const std::string& why, DecodedMusic& out, std::string* reason)
{
    // clear alone would keep the capacity reserved for a whole track.
    out.samples.clear();
    out.samples.shrink_to_fit();
    if (reason)
        *reason = why;
    return MusicLoad::UNREADABLE;
}

}  // namespace

std::vector<int16_t> resampleStereo(const std::vector<int16_t>& stereo, int fromRate, int toRate)
{
    // Fewer than four values is less than two frames: there is no pair to blend, and inFrames - 2
    // below would wrap around.
    if (fromRate == toRate || stereo.size() < 4)
        return stereo;
    const size_t inFrames = stereo.size() / 2;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) * toRate / fromRate);
    std::vector<int16_t> out(outFrames * 2);
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = i * step;
        size_t left = static_cast<size_t>(at);
        // The last output frames can fall past the final pair. Doubling 100 frames, output 199
        // lands at 99.5: left becomes 98, the weight 1.5 is cut to 1.0, and the last frame is
        // repeated.
        if (left >= inFrames - 1)
            left = inFrames - 2;
        const double weight = std::min(1.0, at - static_cast<double>(left));
        for (int c = 0; c < 2; ++c) {
            const double a = stereo[left * 2 + c];
            const double b = stereo[(left + 1) * 2 + c];
            out[i * 2 + c] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

MusicLoad decodeMusicFile(const std::string& path, DecodedMusic& out, std::string* reason)
{
    out.samples.clear();
    FILE* handle = std::fopen(path.c_str(), "rb");
    if (!handle) {
        // Saved at once, since later library calls may overwrite errno.
        const int error = errno;
        if (reason)
            *reason = std::strerror(error);
        return error == ENOENT ? MusicLoad::MISSING : MusicLoad::UNREADABLE;
    }
    VorbisFile vorbis;
    if (ov_open_callbacks(handle, &vorbis.file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(handle);  // on failure the decoder does not own the handle
        return refuse("not an Ogg Vorbis file", out, reason);
    }
    vorbis.open = true;

    const vorbis_info* info = ov_info(&vorbis.file, -1);
    if (!info || info->channels < 1 || info->channels > 2)
        return refuse("only mono and stereo music can be played", out, reason);
    if (info->rate < 8000 || info->rate > 192000)
        return refuse("sample rate " + std::to_string(info->rate) + " Hz is out of range", out, reason);
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);

    // Only a hint for reserving memory; a negative result is skipped and the array grows as
    // needed.
    const ogg_int64_t total = ov_pcm_total(&vorbis.file, -1);
    if (total > 0)
        out.samples.reserve(static_cast<size_t>(total) * 2);

    int16_t pcm[4096];
    const uint16_t probe = 1;
    // ov_read takes 1 for big-endian output. The first byte of the 16-bit value 1 is 0 on such a
    // host.
    const int hostBigEndian = *reinterpret_cast<const uint8_t*>(&probe) == 0 ? 1 : 0;
    int section = 0;
    for (;;) {
        const long got = ov_read(&vorbis.file, reinterpret_cast<char*>(pcm), sizeof pcm, hostBigEndian, 2, 1,
                                 &section);
        if (got == 0)
            break;
        if (got == OV_HOLE)
            continue;  // a gap in the stream: decoding resumes after it
        if (got < 0)
            return refuse("the Vorbis stream is damaged", out, reason);
        const vorbis_info* now = ov_info(&vorbis.file, section);
        if (!now || now->channels != channels || now->rate != rate)
            return refuse("the channel count or rate changes inside the file", out, reason);
        const size_t values = static_cast<size_t>(got) / 2;
        if (channels == 2) {
            out.samples.insert(out.samples.end(), pcm, pcm + values);
        } else {
            for (size_t i = 0; i < values; ++i) {
                out.samples.push_back(pcm[i]);
                out.samples.push_back(pcm[i]);
            }
        }
    }
    out.samples = resampleStereo(out.samples, rate, MUSIC_SAMPLE_RATE);
    return MusicLoad::LOADED;
}
