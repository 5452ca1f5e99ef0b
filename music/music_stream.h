// The music file decoded as it is read: a MusicSource over an Ogg Vorbis file that holds only a
// window of a few thousand frames, so opening costs no time and memory grows with nothing the
// file claims.
//
// Frames read in order come from the decoder as it runs; a read elsewhere seeks
// (libvorbisfile's seek is sample-exact, so the frames are the ones a decode from the start
// gives). The length is the one the file's last page gives when that is believable; a claim
// beyond any music the presentation could play is not believed, and the file is decoded once
// through, without keeping anything, to count what is really there. Wherever decoding stops
// early (a damaged page, a cut file) the rest reads as silence. Not thread-safe: one reader
// at a time (the playback holds the device's lock; the spectrum has a stream of its own).
//
// Mono files are doubled onto both channels; other sample rates are resampled linearly
// (music/music_resampling.h). Files with more than two channels are refused.
#pragma once
#include "music/music_source.h"

#include <cstdio>
#include <memory>
#include <string>

enum class MusicLoad {
    LOADED,
    MISSING,     // no file of that name
    UNREADABLE,  // present but not a decodable Ogg Vorbis stream (reason says why)
};

class MusicStream : public MusicSource {
public:
    MusicStream();
    ~MusicStream() override;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Opens the file and reads its headers only. On anything but LOADED the stream stays
    // closed (no frames) and *reason (when given) says why.
    MusicLoad open(const std::string& path, std::string* reason);
    bool isOpen() const { return decoder_ != nullptr; }

    size_t frameCount() const override;
    void read(size_t from, int16_t* out, size_t count) const override;
    // As read, and says how many frames from `from` on really decoded (the rest is silence).
    size_t readDecoded(size_t from, int16_t* out, size_t count) const;

    // Decoding stopped because the file itself failed since it was opened (a read error, or
    // it is shorter now: cut while it played), not because of damage it always had. What
    // follows reads as silence either way; this tells a player to stop counting on it.
    bool unreadable() const;
    // Why, in a few words, once unreadable.
    const std::string& failure() const;

    struct Decoder;  // libvorbisfile's state and the window, in music_stream.cpp

private:
    MusicLoad openDecoder(std::unique_ptr<Decoder> decoder, FILE* handle, std::string* reason);

    std::unique_ptr<Decoder> decoder_;
};
