// The file readers behind ImageSet::loadPng, one per supported file kind, and the choice
// between them by extension.
//
// A reader either allocates `image` with the file's size and fills its pixels, or leaves it
// untouched and describes the failure in one sentence in `reason` (without the path). The
// size and alpha needs are checked from the header alone, before anything the size of the
// picture is reserved.
#pragma once
#include "image/image.h"
#include "image/picture_needs.h"

#include <cstdint>
#include <cstdio>
#include <string>

enum FileKind {
    FILE_KIND_TGA = 0,
    FILE_KIND_PNG = 1,
};

// Reads a .png or .tga file (the extension chosen in any case) into `image`, as the readers
// below do; any other extension is refused. A reader running out of memory is a refusal too.
bool readPictureFile(const char* path, const PictureNeeds& needs, Image& image, std::string& reason);

// Opens a picture file for reading and tells its size. nullptr with the reason when it cannot
// be opened or is not a regular file (a directory, a device).
FILE* openPictureFile(const char* path, int64_t& fileBytes, std::string& reason);

// PNG through libpng: 8-bit RGB becomes 0x00RRGGBB, 8-bit RGBA 0xAARRGGBB (alpha stored,
// never applied). Palette, low-bit grey, tRNS, 16-bit and grey files are converted first.
bool readPngFile(const char* path, const PictureNeeds& needs, Image& image, std::string& reason);
inline bool readPngFile(const char* path, Image& image, std::string& reason)
{
    return readPngFile(path, PictureNeeds(), image, reason);
}

// Uncompressed 32-bit true-colour TGA, bottom-left or top-left origin.
bool readTgaFile(const char* path, const PictureNeeds& needs, Image& image, std::string& reason);
