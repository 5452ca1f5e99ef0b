#include "image/png_writer.h"

#include "core/row_converter.h"
#include "core/system_reason.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives libpng row y as bytes; the packer is chosen once per picture, never per pixel.
struct RowSource {
    virtual ~RowSource() = default;
    virtual const png_byte* row(int y) = 0;
};

// 0xAARRGGBB to R, G, B, A.
void packRowRgba(const uint32_t* source, void* destination, int count)
{
    png_byte* out = static_cast<png_byte*>(destination);
    for (int x = 0; x < count; ++x, out += 4) {
        const uint32_t p = source[x];
        out[0] = static_cast<png_byte>(p >> 16);
        out[1] = static_cast<png_byte>(p >> 8);
        out[2] = static_cast<png_byte>(p);
        out[3] = static_cast<png_byte>(p >> 24);
    }
}

struct PackedPixels : RowSource {
    using Packer = void (*)(const uint32_t* source, void* destination, int count);
    PackedPixels(const uint32_t* source, int rowWidth, int channels, Packer packer)
        : pixels(source), width(rowWidth), pack(packer), buffer(static_cast<size_t>(rowWidth) * channels)
    {}
    const png_byte* row(int y) override
    {
        pack(pixels + static_cast<size_t>(y) * width, buffer.data(), width);
        return buffer.data();
    }
    const uint32_t* pixels;
    int width;
    Packer pack;
    std::vector<png_byte> buffer;
};

struct PackedBytes : RowSource {
    PackedBytes(const uint8_t* rows, size_t rowStride) : bytes(rows), stride(rowStride) {}
    const png_byte* row(int y) override { return bytes + static_cast<size_t>(y) * stride; }
    const uint8_t* bytes;
    size_t stride;
};

// What libpng's callbacks need: the file, and what went wrong in words (the system's reason
// for a failed write, or libpng's own message), so libpng prints nothing itself.
struct WriteTarget {
    FILE* file = nullptr;
    std::string problem;
};

void writeBytes(png_structp png, png_bytep bytes, size_t count)
{
    WriteTarget& target = *static_cast<WriteTarget*>(png_get_io_ptr(png));
    if (std::fwrite(bytes, 1, count, target.file) != count) {
        target.problem = systemReason(errno);
        png_error(png, "write failed");
    }
}

void flushBytes(png_structp png)
{
    WriteTarget& target = *static_cast<WriteTarget*>(png_get_io_ptr(png));
    if (std::fflush(target.file) != 0) {
        target.problem = systemReason(errno);
        png_error(png, "write failed");
    }
}

void onPngError(png_structp png, png_const_charp message)
{
    WriteTarget* target = static_cast<WriteTarget*>(png_get_error_ptr(png));
    if (target && target->problem.empty())
        target->problem = std::string("libpng: ") + message;
    png_longjmp(png, 1);
}

// A warning does not stop the write; the picture written is still whole and right.
void onPngWarning(png_structp, png_const_charp)
{}

bool writePng(const std::string& path, RowSource& rows, int width, int height, bool withAlpha, PngEffort effort,
              std::string* error)
{
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return fail(std::string("cannot create file: ") + systemReason(errno));

    // On the heap: what the callbacks change must survive libpng's longjmp back to here.
    const auto target = std::make_unique<WriteTarget>();
    target->file = file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, target.get(), onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("libpng could not start a write");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail(target->problem.empty() ? std::string("libpng failed while writing") : target->problem);
    }
    png_set_write_fn(png, target.get(), writeBytes, flushBytes);
    if (effort == PngEffort::FAST) {
        // One cheap filter and zlib's fastest level: most of a frame's time was spent trying
        // every filter on every row and searching for long matches.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
    } else {
        png_set_compression_level(png, withAlpha ? 9 : 3);
    }
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows.row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0)
        return fail(std::string("cannot finish file: ") + systemReason(errno));
    return true;
}

}  // namespace

bool writePngRgb(const std::string& path, const uint32_t* pixels, int width, int height, std::string* error)
{
    PackedPixels rows(pixels, width, 3, packRow24Swapped);  // the display's own R, G, B packer
    return writePng(path, rows, width, height, false, PngEffort::SMALL, error);
}

bool writePngRgba(const std::string& path, const uint32_t* pixels, int width, int height, std::string* error)
{
    PackedPixels rows(pixels, width, 4, packRowRgba);
    return writePng(path, rows, width, height, true, PngEffort::SMALL, error);
}

bool writePngPackedRgb(const std::string& path, const uint8_t* rgb, int width, int height, PngEffort effort,
                       std::string* error)
{
    PackedBytes rows(rgb, static_cast<size_t>(width) * 3);
    return writePng(path, rows, width, height, false, effort, error);
}
