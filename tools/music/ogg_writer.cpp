// The Ogg Vorbis encoder loop: analysis buffer in, blocks out, packets into pages, pages to the
// file.
#include "tools/music/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/music/audio_math.h"

namespace music {

namespace {

// A fixed serial number: the stream is the same on every run.
constexpr int STREAM_SERIAL = 0x5AB1E;

}  // namespace

// The two flags record how far openOggWriter got, so that the destructor releases only what was
// initialised.
struct OggWriterState {
    FILE* file = nullptr;
    ogg_stream_state stream{};
    ogg_page page{};
    ogg_packet packet{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool encoderReady = false;
    bool streamReady = false;
};

// Constructor and destructor are defined here because unique_ptr needs the complete OggWriterState
// to delete it.
OggWriter::OggWriter() = default;

OggWriter::~OggWriter()
{
    if (!state)
        return;
    if (state->streamReady) {
        ogg_stream_clear(&state->stream);
    }
    // One flag covers all four structures, as nothing can fail between their initialisations. They
    // are cleared in reverse order because the block refers to the dsp state and that to the info.
    if (state->encoderReady) {
        vorbis_block_clear(&state->block);
        vorbis_dsp_clear(&state->dsp);
        vorbis_comment_clear(&state->comment);
        vorbis_info_clear(&state->info);
    }
    // finishOggWriter sets the pointer to null once it takes over the file, so it is still set
    // here only after an abandoned or failed run.
    if (state->file) {
        std::fclose(state->file);
        std::remove(temporaryPath.c_str());  // unfinished: leave nothing behind
    }
}

namespace {

// Puts the page's header and body in the file back to back. A short write of either sets the error
// and returns false, which callers pass straight up.
bool writePage(OggWriter& writer, const ogg_page& page)
{
    FILE* file = writer.state->file;
    if (std::fwrite(page.header, 1, page.header_len, file) != static_cast<size_t>(page.header_len) ||
        std::fwrite(page.body, 1, page.body_len, file) != static_cast<size_t>(page.body_len)) {
        writer.error = "cannot write " + writer.temporaryPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Moves every finished block through the encoder into pages on disk.
bool drainEncoder(OggWriter& writer)
{
    OggWriterState& s = *writer.state;
    while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
        // No packet is passed because the bitrate manager takes the block and hands out the
        // packets in the loop below.
        vorbis_analysis(&s.block, nullptr);
        vorbis_bitrate_addblock(&s.block);
        while (vorbis_bitrate_flushpacket(&s.dsp, &s.packet)) {
            ogg_stream_packetin(&s.stream, &s.packet);
            // Only pages that are full enough come out here; the remainder waits in the stream for
            // later packets or for the flush in finishOggWriter.
            while (ogg_stream_pageout(&s.stream, &s.page) != 0) {
                if (!writePage(writer, s.page))
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

bool openOggWriter(OggWriter& writer, const std::string& path, float quality)
{
    writer.state = std::make_unique<OggWriterState>();
    writer.path = path;
    // The temporary file sits in the same directory as the target, so the final rename does not
    // have to cross file systems.
    writer.temporaryPath = path + ".part";
    OggWriterState& s = *writer.state;

    vorbis_info_init(&s.info);
    if (vorbis_encode_init_vbr(&s.info, 2, SAMPLE_RATE, quality) != 0) {
        // encoderReady is still false at this point, so the destructor will not clear the info and
        // it has to be done here.
        vorbis_info_clear(&s.info);
        writer.error = "the Vorbis encoder refused 44100 Hz stereo at quality " + std::to_string(quality);
        return false;
    }
    vorbis_comment_init(&s.comment);
    vorbis_comment_add_tag(&s.comment, "TITLE", "tolmefixed");
    vorbis_comment_add_tag(&s.comment, "ARTIST", "Sablewind music generator");
    vorbis_analysis_init(&s.dsp, &s.info);
    vorbis_block_init(&s.dsp, &s.block);
    s.encoderReady = true;
    ogg_stream_init(&s.stream, STREAM_SERIAL);
    s.streamReady = true;

    s.file = std::fopen(writer.temporaryPath.c_str(), "wb");
    if (!s.file) {
        writer.error = "cannot create " + writer.temporaryPath + ": " + std::strerror(errno);
        return false;
    }

    // The three header packets, the first alone on its page as players expect.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&s.dsp, &s.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&s.stream, &identification);
    ogg_stream_packetin(&s.stream, &comments);
    ogg_stream_packetin(&s.stream, &codebooks);
    // Flushing forces out pages that are not yet full, so the first audio packet starts on a fresh
    // page, as the Vorbis mapping for Ogg requires.
    while (ogg_stream_flush(&s.stream, &s.page) != 0) {
        if (!writePage(writer, s.page))
            return false;
    }
    return true;
}

// Needs a writer that openOggWriter opened successfully and finishOggWriter has not yet finished.
// Blocks are encoded in the order of the calls.
bool writeOggBlock(OggWriter& writer, const float* left, const float* right, int frames)
{
    OggWriterState& s = *writer.state;
    // libvorbis owns this buffer, with one array per channel, so the samples are copied without
    // interleaving. The count reported afterwards tells it how many are valid.
    float** buffer = vorbis_analysis_buffer(&s.dsp, frames);
    std::memcpy(buffer[0], left, sizeof(float) * frames);
    std::memcpy(buffer[1], right, sizeof(float) * frames);
    vorbis_analysis_wrote(&s.dsp, frames);
    return drainEncoder(writer);
}

bool finishOggWriter(OggWriter& writer)
{
    OggWriterState& s = *writer.state;
    // Zero frames tells libvorbis that no more audio follows; the drain then yields the last
    // blocks, including the packet marked as the end of the stream.
    vorbis_analysis_wrote(&s.dsp, 0);  // end of stream
    if (!drainEncoder(writer))
        return false;
    while (ogg_stream_flush(&s.stream, &s.page) != 0) {
        if (!writePage(writer, s.page))
            return false;
    }
    FILE* file = s.file;
    // Cleared before closing because the handle is unusable even if fclose fails, and the
    // destructor must not close it twice. From here on the destructor no longer deletes the
    // temporary file, so both error branches below do it themselves.
    s.file = nullptr;
    // Closing writes out what stdio still buffers, so a full disk may show up only here.
    if (std::fclose(file) != 0) {
        // The message is built before the removal, which could overwrite errno.
        writer.error = "cannot finish " + writer.temporaryPath + ": " + std::strerror(errno);
        std::remove(writer.temporaryPath.c_str());
        return false;
    }
    if (std::rename(writer.temporaryPath.c_str(), writer.path.c_str()) != 0) {
        writer.error = "cannot move " + writer.temporaryPath + " to " + writer.path + ": " + std::strerror(errno);
        std::remove(writer.temporaryPath.c_str());
        return false;
    }
    return true;
}

}  // namespace music
