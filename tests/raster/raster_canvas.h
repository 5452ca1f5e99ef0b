// A pixel buffer for rasteriser tests: every word starts as a sentinel, so a test can list or
// compare exactly what a drawing call wrote. Buffers may be taller or wider than the working
// area to show that nothing is written outside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

constexpr uint32_t UNTOUCHED = 0xDEADBEEFu;

struct RasterCanvas {
    int pitch;
    int height;
    std::vector<uint32_t> pixels;

    RasterCanvas(int pitch_, int height_)
        : pitch(pitch_), height(height_), pixels(static_cast<std::size_t>(pitch_) * height_, UNTOUCHED)
    {}

    uint32_t* data() { return pixels.data(); }
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
    bool untouched() const
    {
        for (uint32_t p : pixels)
            if (p != UNTOUCHED)
                return false;
        return true;
    }
    // (x, y) of every written pixel, row by row.
    std::vector<std::pair<int, int>> written() const
    {
        std::vector<std::pair<int, int>> list;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < pitch; ++x)
                if (at(x, y) != UNTOUCHED)
                    list.emplace_back(x, y);
        return list;
    }
    // Number of written pixels in row y, and the first written column (−1 if none).
    int countInRow(int y) const
    {
        int n = 0;
        for (int x = 0; x < pitch; ++x)
            n += at(x, y) != UNTOUCHED;
        return n;
    }
    int firstInRow(int y) const
    {
        for (int x = 0; x < pitch; ++x)
            if (at(x, y) != UNTOUCHED)
                return x;
        return -1;
    }
};

// A 256 × 256 texture whose texel holds its own address, so a pixel tells which texel it took.
inline std::vector<uint32_t> addressTexture()
{
    std::vector<uint32_t> texture(256 * 256);
    for (uint32_t i = 0; i < texture.size(); ++i)
        texture[i] = 0x01000000u | i;
    return texture;
}
