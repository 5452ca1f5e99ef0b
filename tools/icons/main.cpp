// make_icons: the program's desktop icons, one PNG per size, made from the presentation's own
// emblem (data/am/exypn.png, drawn by make_assets): averaged down to the smaller sizes, each
// pixel repeated for the larger ones, so its sharp pixels stay sharp.
//
//   make_icons EMBLEM.png OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/<size>x<size>/sablewind.png for every size of ICON_SIZES, the same bytes
// on every run.
#include "image/png_writer.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int ICON_SIZES[] = {16, 32, 64, 128};

constexpr png_uint_32 MAX_EMBLEM_SIDE = 4096;

// The emblem as 0xAARRGGBB words, rows packed at exactly its width.
struct Emblem {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Reads any PNG as 8-bit R, G, B, A through libpng's simplified reader (a picture without
// alpha reads as opaque); the words are assembled from the bytes, so the host's byte order
// does not matter. Returns false with reason set on failure.
bool readEmblem(const char* path, Emblem& emblem, std::string& reason)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        reason = image.message;
        return false;
    }
    // An emblem is a few hundred pixels a side; a header claiming more is not one.
    if (image.width > MAX_EMBLEM_SIDE || image.height > MAX_EMBLEM_SIDE) {
        reason = std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " is larger than any emblem (at most " + std::to_string(MAX_EMBLEM_SIDE) + " pixels a side)";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        reason = image.message;
        png_image_free(&image);
        return false;
    }
    emblem.width = int(image.width);
    emblem.height = int(image.height);
    emblem.pixels.resize(size_t(image.width) * image.height);
    for (size_t i = 0; i < emblem.pixels.size(); ++i) {
        const png_byte* p = &bytes[i * 4];
        emblem.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

// A larger size repeats each emblem pixel in a square; its side is a whole multiple.
std::vector<uint32_t> repeatedUp(const Emblem& emblem, int size)
{
    const int factor = size / emblem.width;
    std::vector<uint32_t> out(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out[size_t(y) * size + x] = emblem.pixels[size_t(y / factor) * emblem.width + x / factor];
    return out;
}

// One output pixel averages the square of source pixels it covers, colour weighted by alpha so
// that the transparent rim adds no dark fringe. Sizes divide the emblem's side exactly.
std::vector<uint32_t> averagedDown(const Emblem& emblem, int size)
{
    const int step = emblem.width / size;
    std::vector<uint32_t> out(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < step; ++sy)
                for (int sx = 0; sx < step; ++sx) {
                    const uint32_t pixel = emblem.pixels[size_t(y * step + sy) * emblem.width + x * step + sx];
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

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons EMBLEM.png OUTPUT_FOLDER\n");
        return 2;
    }
    Emblem emblem;
    std::string reason;
    if (!readEmblem(argv[1], emblem, reason)) {
        std::fprintf(stderr, "make_icons: %s: %s\n", argv[1], reason.c_str());
        return 1;
    }
    for (int size : ICON_SIZES)
        if (emblem.width != emblem.height || (emblem.width % size != 0 && size % emblem.width != 0)) {
            std::fprintf(stderr, "make_icons: %s: %dx%d is not a square whose side divides or is divided by %d\n",
                         argv[1], emblem.width, emblem.height, size);
            return 1;
        }
    for (int size : ICON_SIZES) {
        const std::string side = std::to_string(size);
        const fs::path folder = fs::path(argv[2]) / (side + "x" + side);
        std::error_code error;
        fs::create_directories(folder, error);
        const std::vector<uint32_t> pixels =
            size > emblem.width ? repeatedUp(emblem, size) : averagedDown(emblem, size);
        std::string problem;
        if (!writePngRgba((folder / "sablewind.png").string(), pixels.data(), size, size, &problem)) {
            std::fprintf(stderr, "make_icons: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
