// PNG reading for ImageSet::loadPng, through libpng.
//
// libpng is asked to deliver every file as 8-bit RGB or RGBA: palettes and 1/2/4-bit grey are
// expanded, a tRNS chunk becomes an alpha channel, 16-bit channels keep their high byte, grey
// becomes RGB. The decoded rows are read in one call into one block and packed into
// 0x00RRGGBB or 0xAARRGGBB words; alpha is stored, never applied.
//
// libpng reports errors by calling our error hook, which records the message and jumps back
// to the setjmp point in decodePng. Everything that must survive that jump lives in a
// PngDecode owned by the caller, and decodePng itself keeps no objects with destructors.
#include "image/image_loader.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SIGNATURE_BYTES = 4;

struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_byte* data = nullptr;    // rowBytes × height decoded bytes
    png_bytep* rows = nullptr;   // height pointers into data
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    size_t rowBytes = 0;
    int channels = 0;
    char message[256] = "";      // set before any failing return
};

// Keeps libpng's message for our own one-line report instead of letting libpng print it.
void recordError(png_structp png, png_const_charp text)
{
    auto* decode = static_cast<PngDecode*>(png_get_error_ptr(png));
    std::snprintf(decode->message, sizeof decode->message, "PNG decoding failed: %s", text);
    png_longjmp(png, 1);
}

// Warnings concern files that still decode; the presentation shows no console chatter.
void ignoreWarning(png_structp, png_const_charp) {}

void releaseDecode(PngDecode& decode)
{
    std::free(decode.rows);
    std::free(decode.data);
    decode.rows = nullptr;
    decode.data = nullptr;
    if (decode.png != nullptr)
        png_destroy_read_struct(&decode.png, decode.info != nullptr ? &decode.info : nullptr, nullptr);
    decode.png = nullptr;
    decode.info = nullptr;
}

// Runs libpng from the header to the last row. Returns false with decode.message set.
bool decodePng(FILE* file, PngDecode& decode)
{
    if (setjmp(png_jmpbuf(decode.png)))
        return false;

    png_init_io(decode.png, file);
    png_set_sig_bytes(decode.png, SIGNATURE_BYTES);
    png_read_info(decode.png, decode.info);
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(decode.png, decode.info, &decode.width, &decode.height, &bitDepth, &colourType,
                 nullptr, nullptr, nullptr);

    if (int64_t(decode.width) * int64_t(decode.height) > MAX_IMAGE_PIXELS) {
        std::snprintf(decode.message, sizeof decode.message, "image too large (%u x %u)",
                      unsigned(decode.width), unsigned(decode.height));
        return false;
    }

    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(decode.png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand(decode.png);
    if (png_get_valid(decode.png, decode.info, PNG_INFO_tRNS))
        png_set_expand(decode.png);
    if (bitDepth == 16)
        png_set_strip_16(decode.png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(decode.png);
    // Interlaced files arrive in passes; this makes png_read_image assemble them.
    png_set_interlace_handling(decode.png);
    png_read_update_info(decode.png, decode.info);
    decode.rowBytes = png_get_rowbytes(decode.png, decode.info);
    decode.channels = png_get_channels(decode.png, decode.info);

    decode.data = static_cast<png_byte*>(std::malloc(decode.rowBytes * decode.height));
    decode.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * decode.height));
    if (decode.data == nullptr || decode.rows == nullptr) {
        std::snprintf(decode.message, sizeof decode.message, "out of memory for %u x %u pixels",
                      unsigned(decode.width), unsigned(decode.height));
        return false;
    }
    for (png_uint_32 y = 0; y < decode.height; ++y)
        decode.rows[y] = decode.data + y * decode.rowBytes;
    png_read_image(decode.png, decode.rows);
    return true;
}

// Packs decoded 8-bit RGB or RGBA rows into pixels, top row first.
void packPixels(const PngDecode& decode, Image& image)
{
    uint32_t* out = image.pixels;
    for (png_uint_32 y = 0; y < decode.height; ++y) {
        const png_byte* in = decode.rows[y];
        if (decode.channels == 3) {
            for (png_uint_32 x = 0; x < decode.width; ++x, in += 3)
                *out++ = (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | uint32_t(in[2]);
        } else {
            for (png_uint_32 x = 0; x < decode.width; ++x, in += 4)
                *out++ = (uint32_t(in[3]) << 24) | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) |
                         uint32_t(in[2]);
        }
    }
}

}  // namespace

bool readPngFile(const char* path, Image& image, std::string& reason)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        reason = std::string("cannot open file: ") + std::strerror(errno);
        return false;
    }
    png_byte signature[SIGNATURE_BYTES] = {};
    const size_t got = std::fread(signature, 1, SIGNATURE_BYTES, file);
    if (got != SIGNATURE_BYTES || png_sig_cmp(signature, 0, SIGNATURE_BYTES) != 0) {
        std::fclose(file);
        reason = "not a PNG file (bad signature)";
        return false;
    }

    PngDecode decode;
    decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decode, recordError, ignoreWarning);
    decode.info = decode.png != nullptr ? png_create_info_struct(decode.png) : nullptr;
    bool decoded = false;
    if (decode.png == nullptr || decode.info == nullptr)
        std::snprintf(decode.message, sizeof decode.message, "libpng could not start reading");
    else
        decoded = decodePng(file, decode);
    std::fclose(file);

    // RGB and RGBA are all the packing knows; the conversions should never give anything else.
    if (decoded && (decode.channels < 3 || decode.channels > 4)) {
        std::snprintf(decode.message, sizeof decode.message, "too %s channels after conversion (%d)",
                      decode.channels < 3 ? "few" : "many", decode.channels);
        decoded = false;
    }
    if (decoded) {
        image.allocate(int(decode.width), int(decode.height));
        packPixels(decode, image);
    } else {
        reason = decode.message;
    }
    releaseDecode(decode);
    return decoded;
}
