// The generator's drawing surfaces: a Canvas of straight-alpha float colours and a Mask of
// float coverage. Pictures are composed in floats (0..1 per channel) and converted to the
// engine's 0xAARRGGBB words only when written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// A colour from 0xRRGGBB.
Rgba hexColour(uint32_t rgb, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);
Rgba scaled(const Rgba& c, float k);  // colour channels only

struct Canvas {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;

    Canvas(int w, int h, Rgba fill = Rgba{});
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Mask {
    int width = 0, height = 0;
    std::vector<float> values;

    Mask(int w, int h, float fill = 0.0f);
    float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
    float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
    float sampleOrZero(int x, int y) const { return (x >= 0 && y >= 0 && x < width && y < height) ? at(x, y) : 0.0f; }
};

// 0xAARRGGBB words, channels rounded and clamped. The alpha byte is written as well; the
// PNG writer drops it for pictures stored without alpha.
std::vector<uint32_t> toPixels(const Canvas& canvas);

}  // namespace assets
