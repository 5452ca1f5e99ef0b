/*
 * Reduces each offline frame to a SHA-256 of its packed colours, so that two runs can be compared
 * as text. runDigest passes renderOffline a callback that hashes the screen and prints the frame's
 * index, time and digest on one line of stdout. Its error messages go to stderr.
 */
#include "demo/frame_digest.h"

#include "core/row_converter.h"
#include "demo/frame_sets.h"

#include <nettle/sha2.h>

#include <cstdio>

std::string screenFrameDigest(const uint32_t* screen)
{
    // One row at a time through the display's own R, G, B packer: no frame-sized buffer.
    uint8_t row[SCREEN_WIDTH * 3];
    sha256_ctx hash;
    sha256_init(&hash);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        packRow24Swapped(screen + static_cast<size_t>(y) * SCREEN_WIDTH, row, SCREEN_WIDTH);
        sha256_update(&hash, sizeof row, row);
    }
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&hash, sizeof digest, digest);
    static const char hexDigits[] = "0123456789abcdef";
    std::string hex(2 * sizeof digest, '0');
    for (size_t i = 0; i < sizeof digest; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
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
    // printf may only have filled a buffer, so a failed write can first show here. If rendering
    // failed too, its own message is printed below instead.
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
