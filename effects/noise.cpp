// ImageSet::noise: an image covered with random speckle in one colour.
//
// One draw of the shared random sequence per pixel, from the last pixel down to the first, so
// the speckle (and everything drawn after it) is the same on every run.
#include "core/random.h"
#include "image/image_set.h"

void ImageSet::noise(int index, uint32_t colour)
{
    Image& target = image(index);
    // Each channel keeps the bits it shares with r: r copied into the three colour bytes and
    // masked by the colour does that for all three at once (top byte 0).
    const uint32_t mask = colour & 0x00FFFFFFu;
    // The draws come in blocks, each used in order from the highest pixel down.
    constexpr int BLOCK = 1024;
    int draws[BLOCK];
    for (int p = target.pixelCount - 1; p >= 0;) {
        const int count = p + 1 < BLOCK ? p + 1 : BLOCK;
        demoRandFill(draws, count);
        for (int k = 0; k < count; ++k, --p) {
            const uint32_t r = uint32_t(draws[k] % 255);
            target.pixels[p] = mask & (r * 0x010101u);
        }
    }
}
