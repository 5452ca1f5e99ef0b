// The music file on arbitrary bytes, through the public path the offline renderers use: decode
// the file, then seek to a few places (some past the end) and read the spectrum there; then
// through the stream live play reads, around where the file says the music ends.
#include "music/music_spectrum.h"
#include "music/music_stream.h"
#include "core/offline_clock.h"
#include "fuzz_input_file.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size, "ogg");
    OfflineClock clock;
    std::string reason;
    const MusicLoad load = attachMusicSpectrum(clock, path, &reason);
    if (load == MusicLoad::UNREADABLE && reason.empty())
        std::abort();  // an unreadable file must say why
    float spectrum[SPECTRUM_SIZE];
    for (float seconds : {0.0f, 0.01f, 1.5f, -3.0f, 300.0f, 1e9f}) {
        clock.setSeconds(musicBytesToSeconds(clock.seekTo(seconds)));
        clock.fetchSpectrum(spectrum);
        for (float magnitude : spectrum)
            if (!std::isfinite(magnitude))
                std::abort();
    }

    MusicStream stream;
    if (stream.open(path, nullptr) == MusicLoad::LOADED) {
        const size_t frames = stream.frameCount();
        constexpr size_t COUNT = 4096;
        int16_t pcm[COUNT * 2];
        for (size_t from : {frames / 2, frames > COUNT ? frames - COUNT : 0, frames, size_t{0}})
            if (stream.readDecoded(from, pcm, COUNT) > (from < frames ? frames - from : 0))
                std::abort();  // more music than the length it gave
    }
    return 0;
}
