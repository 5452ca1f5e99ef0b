// Test helper: writes short Ogg Vorbis files of pure tones with libvorbisenc, so the decoding,
// spectrum and playback tests run on real encoded data without shipping any.
#pragma once
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

struct ToneFile {
    double seconds = 1.0;
    double frequency = 1000.0;
    double amplitude = 0.5;  // of full scale
    int rate = 44100;
    int channels = 2;
    double startSilence = 0.0;  // seconds of silence before the tone
    int pageBytes = 0;          // audio pages closed at about this many bytes; 0: libogg's own choice
};

// Frequency at the centre of bin k of the 1024-sample spectrum at 44 100 Hz.
inline double binFrequency(int k)
{
    return k * 44100.0 / 1024.0;
}

// Returns false when the file cannot be written or the encoder refuses the settings.
inline bool writeToneOgg(const std::string& path, const ToneFile& tone)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.rate, 0.6f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    auto writePage = [&](const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    const long total = std::lround(tone.seconds * tone.rate);
    const long silent = std::lround(tone.startSilence * tone.rate);
    const double pi = std::acos(-1.0);
    const long chunk = 1024;
    bool ended = false;
    for (long done = 0; !ended;) {
        const long count = std::min(chunk, total - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) {
                const long n = done + i;
                const double value =
                    n < silent ? 0.0 : tone.amplitude * std::sin(2.0 * pi * tone.frequency * n / tone.rate);
                for (int c = 0; c < tone.channels; ++c)
                    buffer[c][i] = static_cast<float>(value);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (tone.pageBytes > 0 ? ogg_stream_pageout_fill(&stream, &page, tone.pageBytes)
                                          : ogg_stream_pageout(&stream, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        if (count <= 0)
            ended = true;
    }
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0;
}
