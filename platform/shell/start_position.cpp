/*
 * Converts the music's byte length to seconds and fills the refusal only when the start reaches
 * that length.
 */
#include "platform/shell/start_position.h"

#include "core/music_clock.h"

#include <cstdio>

bool startLiesInsideMusic(double startSeconds, bool hasMusic, uint32_t musicLengthBytes, std::string* refusal)
{
    if (!hasMusic)
        return true;
    const double length = static_cast<double>(musicLengthBytes) / MUSIC_BYTES_PER_SECOND;
    // The end itself is refused: 1 764 000 bytes last 10 s, so 9.9 passes and 10 does not.
    if (startSeconds < length)
        return true;
    char line[120];
    std::snprintf(line, sizeof line, "sablewind: --start %g lies outside the music (0 to %.1f seconds)", startSeconds,
                  length);
    *refusal = line;
    return false;
}
