// ImageSet: a canvas, two plates and numbered list images, all addressed by index.
//
//   -3  white plate (0xFFFFFF)     -2  black plate (0x000000)
//   -1  canvas                      0, 1, 2 ...  list images in the order they were added
//
// Every drawing, compositing and effect operation names its images by index into one set.
// Nothing checks indices in release builds: passing one that an operation does not accept is
// a caller error (debug builds assert). Sets are built once at start-up and never shrink; the
// destructor releases the image records but never a pixel buffer (see image/image.h).
//
// The members are implemented by subsystem:
//   image/image_set.cpp      set-up, accessors, palettes
//   image/image_loader.cpp   loadPng (PNG and TGA)
//   image/compositing_*.cpp  copy, crossfade, scaled add/subtract, alpha blends, level difference
//   effects/                 sprites, blits, strips, zoom, blur, trails, mosaic, water, frames, noise
//   text/                    text lines and the typewriter
#pragma once
#include "image/image.h"
#include "image/picture_needs.h"
#include "image/text_line.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ImageSet {
public:
    std::vector<std::unique_ptr<Image>> images;
    int32_t imageCount = 0;
    Image canvas;
    Image blackPlate;
    Image whitePlate;
    // The set's own size (of the canvas and both plates); named apart from the per-image
    // accessors width(index), height(index) and pixelCount(index).
    int32_t setWidth = 0;
    int32_t setHeight = 0;
    int32_t setPixelCount = 0;
    std::vector<TextLine> textLines;
    int32_t maxImageHeight = 0;

    ImageSet() = default;
    ImageSet(const ImageSet&) = delete;
    ImageSet& operator=(const ImageSet&) = delete;

    // --- Set-up and access ---------------------------------------------------------------
    void setup(int width, int height, uint32_t canvasFill);
    void appendImage();
    void addBlank(int width, int height, uint32_t fill);
    Image& image(int index);  // any index -3 .. imageCount-1
    const Image& image(int index) const;
    uint32_t* pixels(int index) { return image(index).pixels; }
    int32_t pixelCount(int index) const { return image(index).pixelCount; }
    int32_t width(int index) const { return image(index).width; }
    int32_t height(int index) const { return image(index).height; }
    void fill(int index, uint32_t colour) { image(index).fill(colour); }
    int32_t blendMode(int index) const { return image(index).blendMode; }
    void setBlendMode(int index, int mode) { image(index).setBlendMode(mode); }
    uint32_t* palette(int index) { return image(index).palette; }
    void paletteGradient(int index, int start, int end, uint32_t colourA, uint32_t colourB);
    void computeMaxHeight();

    // --- Image files ---------------------------------------------------------------------
    // Appends one image read from a PNG or uncompressed 32-bit TGA file and checked against
    // `needs` from its header. On any failure (another extension, a damaged file, a size or
    // alpha its use cannot take) the appended image stays unallocated and the result is false
    // with one sentence in *reason, without the path.
    bool loadPng(const char* path, std::string* reason = nullptr, const PictureNeeds& needs = PictureNeeds());
    // Appends a picture already read (by readPictureFile in image/image_loader.h): the set's
    // next list image shows its buffers.
    void addImage(const Image& picture);

    // --- Whole-image compositing ----------------------------------------------------------
    void copy(int destIndex, int srcIndex);
    void copyFromSet(int destIndex, const ImageSet& other, int srcIndex);
    void copyWindow(int destIndex, int srcIndex, int srcX, int srcY);
    void crossfade(int destIndex, int aIndex, int bIndex, int weight);
    void addScaled(int destIndex, int srcIndex, int level);
    void subtractScaled(int destIndex, int srcIndex, int level);
    void alphaBlend(int destIndex, int srcIndex);
    void alphaBlendLevel(int destIndex, int srcIndex, int level);
    void levelDifference(int destIndex, int srcIndex, int level);

    // --- Sprites, blits and strips (effects/) -----------------------------------------------
    void drawSprite(int destIndex, int spriteIndex, int x, int y, int intensity);
    void drawSpriteScaled(int destIndex, int spriteIndex, int x, int y, int grow, int intensity);
    void blitAt(int destIndex, int srcIndex, int x, int y);
    void addRect(int destIndex, int x, int y, int width, int height, uint32_t colour);
    void scrollStrip(int destIndex, int srcIndex, int y, int offset);

    // --- Zoom, blur and feedback (effects/) -------------------------------------------------
    void zoomBlur(int index, float factor);
    void zoomAbout(int index, int cx, int cy, double scale);
    void blendTrail(int destIndex, int srcIndex, int passes);
    void mosaic(int destIndex, int srcIndex, int blockSize);

    // --- Water, frame reveal, noise (effects/) ---------------------------------------------
    void waterRipple(int destIndex, int heightAIndex, int heightBIndex, int textureIndex, int shade);
    void frameReveal(int destIndex, int x0, int y0, int x1, int y1, uint32_t colour, float t, int srcIndex, int level);
    void drawRectOutline(int index, int x0, int y0, int x1, int y1, uint32_t colour);
    void levelDifferenceRect(int destIndex, int x0, int y0, int x1, int y1, int srcIndex, int level);
    void noise(int index, uint32_t colour);

    // --- Text (text/) ----------------------------------------------------------------------
    void addTextLine(const char* text, int x, int y);
    TextLine* textLine(int lineIndex);
    void typeTextLines(int destIndex, int lastLine, int tick, float firstTick, float holdSeconds);
};
