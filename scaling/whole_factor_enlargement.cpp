/*
 * Each source row is converted into rowBuffer, widened into the first of its factor destination
 * rows, then copied from there to the rest.
 */
#include "scaling/whole_factor_enlargement.h"

#include <cstring>

void enlargeByWholeFactor(RowConverter converter, const uint32_t* pixels, int width, int height, int factor,
                          uint32_t* rowBuffer, void* destination, int pitch)
{
    // Pixels only, for example 640 × 2 × 4 = 5120 bytes; any padding up to pitch stays unwritten.
    const size_t rowBytes = static_cast<size_t>(width) * factor * sizeof(uint32_t);
    auto* target = static_cast<unsigned char*>(destination);
    const uint32_t* source = pixels;
    for (int y = 0; y < height; ++y, source += width) {
        converter(source, rowBuffer, width);
        auto* first = reinterpret_cast<uint32_t*>(target);
        uint32_t* out = first;
        if (factor == 2) {
            // The common case (640 × 480 in a 1280 × 960 window) as a loop the compiler widens.
            for (int x = 0; x < width; ++x, out += 2)
                out[0] = out[1] = rowBuffer[x];
        } else {
            for (int x = 0; x < width; ++x)
                for (int i = 0; i < factor; ++i)
                    *out++ = rowBuffer[x];
        }
        // first stays on the finished row while target moves on; factor 1 copies nothing.
        target += pitch;
        for (int copy = 1; copy < factor; ++copy, target += pitch)
            std::memcpy(target, first, rowBytes);
    }
}
