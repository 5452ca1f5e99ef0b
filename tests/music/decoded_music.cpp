// Decoding with libvorbisfile, float output.
#include "tests/music/decoded_music.h"

#include <vorbis/vorbisfile.h>

#include <cmath>

// Check error before using the levels: after a failed open the other fields keep their defaults,
// and after a decoding error they cover only the part read so far.
MusicFileLevels decodeMusic(const std::string& path)
{
    MusicFileLevels music;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        music.error = "cannot open " + path + " as Ogg Vorbis";
        return music;
    }
    vorbis_info* info = ov_info(&file, -1);
    music.sampleRate = static_cast<int>(info->rate);
    music.channels = info->channels;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total only sizes the buffer in advance; the loop below runs until the decoder reports
    // the end.
    if (total > 0)
        music.mono.reserve(static_cast<size_t>(total));
    double secondSum = 0.0, midSum = 0.0, sideSum = 0.0;
    long long inSecond = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // The result counts frames, not single samples, and pcm points into buffers that the
        // decoder owns and reuses on the next call.
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got < 0) {
            music.error = "decoding error in " + path;
            break;
        }
        if (got == 0)
            break;
        for (long i = 0; i < got; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < music.channels; ++c) {
                float s = pcm[c][i];
                sum += s;
                music.peak = std::fmax(music.peak, std::fabs(s));
                secondSum += static_cast<double>(s) * s;
            }
            music.mono.push_back(sum / music.channels);
            if (music.channels == 2) {
                // Left 0.5 and right -0.5 give a mono value of 0 and a side of 0.5; identical
                // channels give a side of 0.
                double side = 0.5 * (pcm[0][i] - pcm[1][i]);
                midSum += static_cast<double>(music.mono.back()) * music.mono.back();
                sideSum += side * side;
            }
            // An unfinished last second is dropped: 2.5 s of music gives two entries.
            if (++inSecond == music.sampleRate) {
                music.secondRms.push_back(std::sqrt(secondSum / (inSecond * music.channels)));
                secondSum = 0.0;
                inSecond = 0;
            }
        }
    }
    music.frames = static_cast<long long>(music.mono.size());
    if (music.frames > 0) {
        music.midRms = std::sqrt(midSum / music.frames);
        music.sideRms = std::sqrt(sideSum / music.frames);
    }
    // This also closes the file, and the decoding error path reaches it too.
    ov_clear(&file);
    return music;
}
