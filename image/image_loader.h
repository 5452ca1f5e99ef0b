// The file readers behind ImageSet::loadPng, one per supported file kind.
//
// A reader either allocates `image` with the file's size and fills its pixels, or leaves it
// untouched and describes the failure in one line in `reason`; ImageSet::loadPng turns a
// failure into an error message and the end of the process.
#pragma once
#include "image/image.h"

#include <cstdint>
#include <string>

enum FileKind {
    FILE_KIND_TGA = 0,
    FILE_KIND_PNG = 1,
};

// An image's byte size must fit its 32-bit byteSize field; larger files are rejected.
constexpr int64_t MAX_IMAGE_PIXELS = INT32_MAX / 4;

// PNG through libpng: 8-bit RGB becomes 0x00RRGGBB, 8-bit RGBA 0xAARRGGBB (alpha stored,
// never applied). Palette, low-bit grey, tRNS, 16-bit and grey files are converted first.
bool readPngFile(const char* path, Image& image, std::string& reason);

// Uncompressed 32-bit true-colour TGA, bottom-left or top-left origin.
bool readTgaFile(const char* path, Image& image, std::string& reason);
