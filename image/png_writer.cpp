#include "image/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

static bool writePng(const std::string& path, const uint32_t* pixels, int width, int height,
                     bool withAlpha, std::string* error)
{
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return fail(std::string("cannot create file: ") + std::strerror(errno));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("libpng could not start a write");
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<size_t>(width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("libpng failed while writing");
    }
    png_init_io(png, file);
    // Frames are written many times a second during capture: favour speed over size.
    png_set_compression_level(png, withAlpha ? 9 : 3);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* source = pixels + static_cast<size_t>(y) * width;
        png_byte* out = row.data();
        for (int x = 0; x < width; ++x) {
            uint32_t p = source[x];
            *out++ = static_cast<png_byte>(p >> 16);
            *out++ = static_cast<png_byte>(p >> 8);
            *out++ = static_cast<png_byte>(p);
            if (withAlpha)
                *out++ = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0)
        return fail(std::string("cannot finish file: ") + std::strerror(errno));
    return true;
}

bool writePngRgb(const std::string& path, const uint32_t* pixels, int width, int height, std::string* error)
{
    return writePng(path, pixels, width, height, false, error);
}

bool writePngRgba(const std::string& path, const uint32_t* pixels, int width, int height, std::string* error)
{
    return writePng(path, pixels, width, height, true, error);
}
