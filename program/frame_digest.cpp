/*
 * Hashes 640 × 480 frames as R, G, B bytes and prints a line for each frame of a range. runDigest
 * renders through a FramePipeline: its workers hash the packed frames, and the pipeline passes the
 * hex strings to printLine in frame order. A failure while rendering, hashing or printing ends in
 * one line on standard error and exit status 1.
 */
#include "program/frame_digest.h"

#include "core/row_converter.h"
#include "core/frame_geometry.h"
#include "program/frame_pipeline.h"
#include "scenes/frame_sets.h"

#include <sha2.h>

#include <cstdio>
#include <vector>

namespace {

std::string hexOf(const uint8_t (&digest)[SHA256_DIGEST_LENGTH])
{
    static const char hexDigits[] = "0123456789abcdef";
    std::string hex(2 * sizeof digest, '0');
    for (size_t i = 0; i < sizeof digest; ++i) {
        // High nibble first, so the byte 0x3f becomes "3f".
        hex[2 * i] = hexDigits[digest[i] >> 4];
        hex[2 * i + 1] = hexDigits[digest[i] & 15];
    }
    return hex;
}

}  // namespace

// SHA-256 in lowercase hex of `size` bytes.
static std::string digestOf(const uint8_t* bytes, size_t size)
{
    SHA2_CTX hash;
    SHA256Init(&hash);
    SHA256Update(&hash, bytes, size);
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256Final(digest, &hash);
    return hexOf(digest);
}

std::string screenFrameDigest(const uint32_t* screen)
{
    std::vector<uint8_t> rgb(SCREEN_PIXEL_COUNT * 3);
    packRow24Swapped(screen, rgb.data(), SCREEN_PIXEL_COUNT);
    return digestOf(rgb.data(), rgb.size());
}

int runDigest(const OfflineRange& range, OfflineClock& clock)
{
    // Hashing a frame costs several times more than drawing it, so the frames are hashed on the
    // pipeline's workers, and each line is printed once every earlier frame's has been.
    auto hashFrame = [](const uint8_t* rgb, long, std::string* hex, std::string*) {
        *hex = digestOf(rgb, SCREEN_PIXEL_COUNT * 3);
        return true;
    };
    auto printLine = [&](long index, const std::string& hex, std::string* error) {
        if (std::printf("%06ld %.6f %s\n", index, offlineFrameTime(range, index), hex.c_str()) < 0) {
            *error = "cannot write the digests to standard output";
            return false;
        }
        return true;
    };
    // hashFrame's fixed length holds because the default ExportSize gives the screen layout,
    // packed as three bytes a pixel.
    FramePipeline hashers({FramePipeline::workersForFiles(), PACK_RGB24, layoutForSize(ExportSize{})}, hashFrame,
                          printLine);
    std::string failure;
    const bool rendered = renderThrough(hashers, range, clock, "digest", &failure);
    // printf may only have filled a buffer, so a full disk can first show here. If rendering
    // failed, its own reason is printed below instead.
    if (std::fflush(stdout) != 0 && rendered) {
        std::fprintf(stderr, "sablewind: cannot write the digests to standard output\n");
        return 1;
    }
    if (!rendered) {
        std::fprintf(stderr, "sablewind: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
