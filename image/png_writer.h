// Writes pictures as PNG files through libpng: 32-bit pixels as RGB (the top byte dropped) or
// RGBA (the top byte as alpha), or rows already packed as R, G, B bytes. Used by frame capture
// and by the asset generators.
#pragma once
#include <cstdint>
#include <string>

// How hard zlib works. Assets are written once and kept, so they are packed tight; captured
// frames are written many times a second and only need to be valid and exact.
enum class PngEffort { SMALL, FAST };

// Returns false and sets *error (when given) to a one-line reason on failure.
bool writePngRgb(const std::string& path, const uint32_t* pixels, int width, int height, std::string* error = nullptr);
bool writePngRgba(const std::string& path, const uint32_t* pixels, int width, int height, std::string* error = nullptr);
// rgb holds height rows of width × 3 bytes, R, G, B (packRow24Swapped's layout).
bool writePngPackedRgb(const std::string& path, const uint8_t* rgb, int width, int height, PngEffort effort,
                       std::string* error = nullptr);
