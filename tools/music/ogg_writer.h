// Writes stereo float blocks to an Ogg Vorbis file through libvorbisenc. The stream's serial
// number is fixed and the encoder is deterministic, so the same samples give the same bytes.
// The file is written under a temporary name and renamed into place only when complete, so a
// failed run never leaves a half-written music file behind.
#pragma once
#include <memory>
#include <string>

namespace music {

struct OggWriterState;  // libogg/libvorbis state, kept out of this header

struct OggWriter {
    std::unique_ptr<OggWriterState> state;
    std::string path;
    std::string temporaryPath;
    std::string error;  // one line, set when a call fails
    OggWriter();
    ~OggWriter();
};

// Opens the encoder for 44 100 Hz stereo at the given quality (-0.1 .. 1.0).
bool openOggWriter(OggWriter& writer, const std::string& path, float quality);

bool writeOggBlock(OggWriter& writer, const float* left, const float* right, int frames);

// Flushes the last pages and moves the file into place.
bool finishOggWriter(OggWriter& writer);

}  // namespace music
