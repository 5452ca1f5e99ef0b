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

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// What the read keeps across libpng's longjmp: everything lives here, nothing with a destructor
// in the function that calls setjmp.
struct EmblemRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_bytep bytes = nullptr;  // width × height × R, G, B, A
    png_bytep* rows = nullptr;
    char message[240] = "";
};

// libpng's message becomes our one line; libpng prints nothing itself.
void onReadError(png_structp png, png_const_charp text)
{
    auto* read = static_cast<EmblemRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "damaged PNG file: %s", text);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp)
{}

// Any PNG to 8-bit R, G, B, A: palettes, low bit depths and tRNS expanded, 16-bit channels cut
// to their high byte, grey made RGB, a picture without alpha made opaque. Colours are kept
// as they are even where alpha is 0 (the larger icons repeat them unchanged).
bool decodeEmblem(EmblemRead& read)
{
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_init_io(read.png, read.file);
    png_read_info(read.png, read.info);
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(read.png, read.info, &read.width, &read.height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    // An emblem is a few hundred pixels a side; a header claiming more is not one.
    if (read.width > MAX_EMBLEM_SIDE || read.height > MAX_EMBLEM_SIDE) {
        std::snprintf(read.message, sizeof read.message, "%ux%u is larger than any emblem (at most %u pixels a side)",
                      unsigned(read.width), unsigned(read.height), unsigned(MAX_EMBLEM_SIDE));
        return false;
    }
    png_set_expand(read.png);
    png_set_strip_16(read.png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(read.png);
    png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(read.png);
    png_read_update_info(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != size_t(read.width) * 4) {
        std::snprintf(read.message, sizeof read.message, "unexpected layout after conversion");
        return false;
    }
    read.bytes = static_cast<png_bytep>(std::malloc(size_t(read.width) * read.height * 4));
    read.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * read.height));
    if (read.bytes == nullptr || read.rows == nullptr) {
        std::snprintf(read.message, sizeof read.message, "out of memory for %ux%u pixels", unsigned(read.width),
                      unsigned(read.height));
        return false;
    }
    for (png_uint_32 y = 0; y < read.height; ++y)
        read.rows[y] = read.bytes + size_t(y) * read.width * 4;
    png_read_image(read.png, read.rows);
    png_read_end(read.png, nullptr);
    return true;
}

// Reads the emblem into 0xAARRGGBB words, assembled from the bytes so the host's byte order
// does not matter. Returns false with reason set on failure.
bool readEmblem(const char* path, Emblem& emblem, std::string& reason)
{
    EmblemRead read;
    read.file = std::fopen(path, "rb");
    if (read.file == nullptr) {
        reason = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onReadError, ignoreWarning);
    read.info = read.png != nullptr ? png_create_info_struct(read.png) : nullptr;
    bool decoded = false;
    if (read.png == nullptr || read.info == nullptr)
        std::snprintf(read.message, sizeof read.message, "libpng could not start a read");
    else
        decoded = decodeEmblem(read);
    if (decoded) {
        emblem.width = int(read.width);
        emblem.height = int(read.height);
        emblem.pixels.resize(size_t(read.width) * read.height);
        for (size_t i = 0; i < emblem.pixels.size(); ++i) {
            const png_byte* p = read.bytes + i * 4;
            emblem.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    } else {
        reason = read.message;
    }
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    std::free(read.rows);
    std::free(read.bytes);
    std::fclose(read.file);
    return decoded;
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
