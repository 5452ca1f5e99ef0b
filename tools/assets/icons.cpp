/*
 * Resizes a square emblem to one icon size by whole-number factors, with no interpolation.
 * iconSizeProblem is the gate: once it returns an empty string for the emblem, the divisions in
 * both resizers are exact for the listed sizes. iconPixels then picks the direction.
 */
#include "tools/assets/icons.h"

namespace assets {

namespace {

std::vector<uint32_t> repeatedUp(const std::vector<uint32_t>& emblem, int side, int size)
{
    // From side 64 to size 128 the factor is 2, so output columns 0 and 1 both read emblem column
    // 0.
    const int factor = size / side;
    std::vector<uint32_t> out(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out[size_t(y) * size + x] = emblem[size_t(y / factor) * side + x / factor];
    return out;
}

std::vector<uint32_t> averagedDown(const std::vector<uint32_t>& emblem, int side, int size)
{
    const int step = side / size;
    std::vector<uint32_t> out(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // One opaque red pixel among three clear ones gives alpha (255 + 2) / 4 = 64, yet red
            // stays 255, because colour is divided by the alpha sum and not by the area.
            uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < step; ++sy)
                for (int sx = 0; sx < step; ++sx) {
                    const uint32_t pixel = emblem[size_t(y * step + sy) * side + x * step + sx];
                    const uint32_t a = pixel >> 24;
                    alpha += a;
                    red += a * ((pixel >> 16) & 255);
                    green += a * ((pixel >> 8) & 255);
                    blue += a * (pixel & 255);
                }
            const uint64_t area = uint64_t(step) * step;
            uint32_t pixel = 0;
            if (alpha > 0) {
                const uint32_t a = uint32_t((alpha + area / 2) / area);
                const uint32_t r = uint32_t((red + alpha / 2) / alpha);
                const uint32_t g = uint32_t((green + alpha / 2) / alpha);
                const uint32_t b = uint32_t((blue + alpha / 2) / alpha);
                pixel = a << 24 | r << 16 | g << 8 | b;
            }
            out[size_t(y) * size + x] = pixel;
        }
    return out;
}

}  // namespace

std::string iconSizeProblem(int width, int height)
{
    // The width <= 0 test must precede size % width, which would otherwise divide by zero. A side
    // of 48 passes 16 but fails at 32.
    for (int size : ICON_SIZES)
        if (width != height || width <= 0 || (width % size != 0 && size % width != 0))
            return std::to_string(width) + "x" + std::to_string(height) +
                   " is not a square whose side divides or is divided by " + std::to_string(size);
    return "";
}

std::vector<uint32_t> iconPixels(const std::vector<uint32_t>& emblem, int side, int size)
{
    // Equal sizes go through averaging with step 1, which keeps visible pixels exactly and turns
    // fully transparent ones into 0.
    return size > side ? repeatedUp(emblem, side, size) : averagedDown(emblem, side, size);
}

}  // namespace assets
