#include "program/frame_digest.h"

#include "core/row_converter.h"
#include "scenes/frame_sets.h"

#include <sha2.h>

#include <cstdio>

std::string screenFrameDigest(const uint32_t* screen)
{
    // One row at a time through the display's own R, G, B packer: no frame-sized buffer.
    uint8_t row[SCREEN_WIDTH * 3];
    SHA2_CTX hash;
    SHA256Init(&hash);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        packRow24Swapped(screen + static_cast<size_t>(y) * SCREEN_WIDTH, row, SCREEN_WIDTH);
        SHA256Update(&hash, row, sizeof row);
    }
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &hash);
    static const char hexDigits[] = "0123456789abcdef";
    std::string hex(2 * sizeof digest, '0');
    for (size_t i = 0; i < sizeof digest; ++i) {
        hex[2 * i] = hexDigits[digest[i] >> 4];
        hex[2 * i + 1] = hexDigits[digest[i] & 15];
    }
    return hex;
}

int runDigest(const OfflineRange& range, OfflineClock& clock)
{
    auto printDigest = [&](const uint32_t* screen, long index, std::string* error) {
        const std::string hex = screenFrameDigest(screen);
        if (std::printf("%06ld %.6f %s\n", index, offlineFrameTime(range, index), hex.c_str()) < 0) {
            *error = "cannot write the digests to standard output";
            return false;
        }
        return true;
    };
    std::string error;
    const bool rendered = renderOffline(range, clock, printDigest, "digest", &error);
    if (std::fflush(stdout) != 0 && rendered) {
        std::fprintf(stderr, "sablewind: cannot write the digests to standard output\n");
        return 1;
    }
    if (!rendered) {
        std::fprintf(stderr, "sablewind: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
