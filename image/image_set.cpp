/*
 * Fills an image set and resolves its indices. List images sit behind owning pointers, so a
 * reference to one stays valid while more are appended. Calling setup again destroys them and
 * restarts numbering at 0.
 */
#include "image/image_set.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

void ImageSet::setup(int newWidth, int newHeight, uint32_t canvasFill)
{
    images.clear();
    imageCount = 0;
    textLines.clear();
    setWidth = newWidth;
    setHeight = newHeight;
    setPixelCount = newWidth * newHeight;
    canvas.create(newWidth, newHeight, canvasFill);
    blackPlate.create(newWidth, newHeight, 0x000000);
    whitePlate.create(newWidth, newHeight, 0xFFFFFF);
}

// Count and vector grow together, because image() checks its index against imageCount; callers
// then fill the new record through images.back().
void ImageSet::appendImage()
{
    imageCount += 1;
    images.push_back(std::make_unique<Image>());
}

void ImageSet::addImage(const Image& picture)
{
    appendImage();
    *images.back() = picture;
}

void ImageSet::addBlank(int newWidth, int newHeight, uint32_t fillColour)
{
    appendImage();
    images.back()->create(newWidth, newHeight, fillColour);
}

Image& ImageSet::image(int index)
{
    // Casting const away is sound here, since this overload is reached only through a non-const
    // set.
    return const_cast<Image&>(static_cast<const ImageSet*>(this)->image(index));
}

const Image& ImageSet::image(int index) const
{
    assert(index >= -3 && index < imageCount && "image index outside the set");
    switch (index) {
    case -1: return canvas;
    case -2: return blackPlate;
    case -3: return whitePlate;
    default: return *images[static_cast<size_t>(index)];
    }
}

void ImageSet::paletteGradient(int index, int start, int end, uint32_t colourA, uint32_t colourB)
{
    uint32_t* entries = palette(index);
    const int a[3] = {int((colourA >> 16) & 0xFF), int((colourA >> 8) & 0xFF), int(colourA & 0xFF)};
    const int b[3] = {int((colourB >> 16) & 0xFF), int((colourB >> 8) & 0xFF), int(colourB & 0xFF)};
    float step[3];
    float acc[3];
    for (int c = 0; c < 3; ++c) {
        // Red from 0 to 255 over entries 0 to 3 (end 4) steps by 63.75 and stores 63, 127, 191,
        // 255: fractions are cut, and the last entry reaches colourB.
        step[c] = static_cast<float>(std::abs(b[c] - a[c]) / static_cast<double>(end - start));
        if (b[c] < a[c])
            step[c] = -step[c];
        acc[c] = static_cast<float>(a[c]);
    }
    // The step is taken before the first write: colourA itself is never stored.
    for (int i = start; i < end; ++i) {
        for (int c = 0; c < 3; ++c)
            acc[c] += step[c];
        entries[i] = (uint32_t(int(acc[0])) << 16) | (uint32_t(int(acc[1])) << 8) | uint32_t(int(acc[2]));
    }
}

void ImageSet::computeMaxHeight()
{
    // The last list image is not examined.
    maxImageHeight = 0;
    // Heights 100, 200, 300 give 200; a set with fewer than two list images gives 0.
    for (int i = 0; i + 1 < imageCount; ++i)
        if (images[static_cast<size_t>(i)]->height > maxImageHeight)
            maxImageHeight = images[static_cast<size_t>(i)]->height;
}
