// Writes 32-bit pixels as PNG files through libpng: RGB (the top byte dropped) or RGBA (the
// top byte as alpha). Used by frame capture and by the asset generators.
#pragma once
#include <cstdint>
#include <string>

// Returns false and sets *error (when given) to a one-line reason on failure.
bool writePngRgb(const std::string& path, const uint32_t* pixels, int width, int height,
                 std::string* error = nullptr);
bool writePngRgba(const std::string& path, const uint32_t* pixels, int width, int height,
                  std::string* error = nullptr);
