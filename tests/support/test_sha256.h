// SHA-256 in lowercase hex, from nettle: a second implementation beside the program's own
// (libmd's), so a fault in the one the program uses cannot hide in the tests that check it.
#pragma once
#include <cstddef>
#include <string>

std::string sha256Hex(const void* bytes, size_t count);

inline std::string sha256Hex(const std::string& bytes)
{
    return sha256Hex(bytes.data(), bytes.size());
}
