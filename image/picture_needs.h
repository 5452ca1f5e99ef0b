// What a use of a picture requires of its file, checked from the file's header before any pixel
// is decoded: a size range (0 = no bound) and an alpha channel.
#pragma once
#include <cstdint>
#include <string>

// No picture of the presentation comes near these; they bound what any file can make the
// loader reserve (a 4096 × 4096 picture costs 64 MB decoded and as much again as an image).
constexpr int32_t MAX_PICTURE_SIDE = 16384;
constexpr int64_t MAX_PICTURE_PIXELS = int64_t(4096) * 4096;

struct PictureNeeds {
    int minWidth = 0, maxWidth = 0;  // inclusive; 0 = no bound
    int minHeight = 0, maxHeight = 0;
    bool alpha = false;         // a use reads the top byte as alpha
    const char* use = nullptr;  // which use fixes these, for the message
};

// Empty when a picture of this size (and with or without alpha) meets the needs and the
// loader's own limits; otherwise one sentence saying what is wrong.
std::string pictureRefusal(const PictureNeeds& needs, int64_t width, int64_t height, bool hasAlpha);
