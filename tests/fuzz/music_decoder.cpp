// The music file on arbitrary bytes, through the public path the offline renderers use: decode
// the file, then seek to a few places (some past the end) and read the spectrum there.
#include "core/music_spectrum.h"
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
    return 0;
}
