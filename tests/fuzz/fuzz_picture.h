// Shared body of the picture harnesses: load the input as a file of one kind, with no needs and
// with the needs of an alpha-blended 320×200 overlay, and touch every pixel of what loaded.
#pragma once
#include "fuzz_input_file.h"
#include "image/image_set.h"

#include <cstdlib>

inline int fuzzPicture(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = writeFuzzInput(data, size, extension);
    PictureNeeds overlay;
    overlay.minWidth = overlay.maxWidth = 320;
    overlay.minHeight = overlay.maxHeight = 200;
    overlay.alpha = true;
    for (const PictureNeeds& needs : {PictureNeeds(), overlay}) {
        ImageSet set;
        set.setup(4, 4, 0);
        std::string reason;
        const bool loaded = set.loadPng(path.c_str(), &reason, needs);
        const Image& image = set.image(0);
        if (!loaded && reason.empty())
            std::abort();  // a refusal must say why
        if (!loaded) {
            if (image.pixels != nullptr)
                std::abort();  // nothing of a refused picture may remain
            continue;
        }
        // Reading every pixel lets the sanitizer see a buffer smaller than its stated size.
        uint32_t sum = 0;
        for (int32_t i = 0; i < image.pixelCount; ++i)
            sum += image.pixels[i];
        volatile uint32_t keep = sum;
        (void)keep;
    }
    // The sets are gone; their pixels would otherwise stay for the whole run.
    releaseAllPixels();
    return 0;
}
