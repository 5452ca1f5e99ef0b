/*
 * Hashes the bytes in one pass and spells the digest two digits per byte.
 */
#include "test_sha256.h"

#include <nettle/sha2.h>

#include <cstdint>
#include <cstdio>

std::string sha256Hex(const void* bytes, size_t count)
{
    sha256_ctx hash;
    sha256_init(&hash);
    sha256_update(&hash, count, static_cast<const uint8_t*>(bytes));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&hash, sizeof digest, digest);
    std::string hex;
    // Two digits plus the terminator; the padding turns 10 into "0a".
    char pair[3];
    for (uint8_t byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}
