#include "program/frame_digest.h"

#include "core/row_converter.h"
#include "core/threads_available.h"
#include "program/frame_pipeline.h"
#include "scenes/frame_sets.h"

#include <sha2.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace {

std::string hexOf(const uint8_t (&digest)[SHA256_DIGEST_LENGTH])
{
    static const char hexDigits[] = "0123456789abcdef";
    std::string hex(2 * sizeof digest, '0');
    for (size_t i = 0; i < sizeof digest; ++i) {
        hex[2 * i] = hexDigits[digest[i] >> 4];
        hex[2 * i + 1] = hexDigits[digest[i] & 15];
    }
    return hex;
}

}  // namespace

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
    return hexOf(digest);
}

int runDigest(const OfflineRange& range, OfflineClock& clock)
{
    // Hashing a frame costs several times more than drawing it, so the frames are hashed on
    // worker threads, as capture writes its files, and each line is printed as soon as every
    // earlier frame's has been: the output stays in frame order. A page built without threads
    // hashes each frame as it is drawn.
    std::mutex printing;
    std::map<long, std::string> hashedAhead;  // frames hashed before an earlier one
    long nextToPrint = 0;
    auto printInOrder = [&](long index, std::string hex, std::string* error) {
        std::lock_guard<std::mutex> hold(printing);
        hashedAhead.emplace(index, std::move(hex));
        while (!hashedAhead.empty() && hashedAhead.begin()->first == nextToPrint) {
            const std::string& line = hashedAhead.begin()->second;
            if (std::printf("%06ld %.6f %s\n", nextToPrint, offlineFrameTime(range, nextToPrint), line.c_str()) < 0) {
                *error = "cannot write the digests to standard output";
                return false;
            }
            hashedAhead.erase(hashedAhead.begin());
            ++nextToPrint;
        }
        return true;
    };
    std::string failure;
    bool rendered = false;
    if (THREADS_AVAILABLE) {
        auto hashFrame = [&](const uint8_t* frame, long index, std::string* error) {
            SHA2_CTX hash;
            SHA256Init(&hash);
            SHA256Update(&hash, frame, FramePipeline::framePackedBytes(PACK_RGB24));
            uint8_t digest[SHA256_DIGEST_LENGTH];
            SHA256Final(digest, &hash);
            return printInOrder(index, hexOf(digest), error);
        };
        FramePipeline hashers(FramePipeline::workersForFiles(), hashFrame, PACK_RGB24);
        auto queueFrame = [&](const uint32_t* screen, long index, std::string* error) {
            return hashers.push(screen, index, error);
        };
        rendered = renderOffline(range, clock, queueFrame, "digest", &failure) && hashers.finish(&failure);
    } else {
        auto hashNow = [&](const uint32_t* screen, long index, std::string* error) {
            return printInOrder(index, screenFrameDigest(screen), error);
        };
        rendered = renderOffline(range, clock, hashNow, "digest", &failure);
    }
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
