// The program's desktop icons, one per size, made from the presentation's own emblem
// (PICTURE_EMBLEM): averaged down to the smaller sizes, each pixel repeated for the larger
// ones, so its sharp pixels stay sharp. Pixels are 0xAARRGGBB words, rows packed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int ICON_SIZES[] = {16, 32, 64, 128};

// Why an emblem of that size cannot give every icon (not square, or a side that neither
// divides nor is divided by every icon size); empty when it can.
std::string iconSizeProblem(int width, int height);

// The icon of side size from a square emblem of side side. A larger size repeats each emblem
// pixel in a square; a smaller or equal one averages the square of pixels each icon pixel
// covers, colour weighted by alpha so that the transparent rim adds no dark fringe (a fully
// transparent result is 0).
std::vector<uint32_t> iconPixels(const std::vector<uint32_t>& emblem, int side, int size);

}  // namespace assets
