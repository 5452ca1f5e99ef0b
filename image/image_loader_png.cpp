// PNG reading for ImageSet::loadPng, through libpng.
//
// libpng is asked to deliver every file as 8-bit RGB or RGBA: palettes and 1/2/4-bit grey are
// expanded, a tRNS chunk becomes an alpha channel, 16-bit channels keep their high byte, grey
// becomes RGB. Its rows are then laid out in memory as our 0x00RRGGBB or 0xAARRGGBB words
// (channels reordered, a zero filler where there is no alpha), so they are decoded in one call
// straight into the image's own buffer: no second copy to pack, and no extra pages touched at
// start-up. Alpha is stored, never applied.
//
// Nothing the size of the picture is reserved before the header has passed the use's needs and
// the file is long enough to hold that many pixels even at deflate's best ratio; libpng's own
// limits keep any ancillary chunk (text, profiles) to a few megabytes.
//
// libpng reports errors by calling our error hook, which records the message and jumps back
// to the setjmp point in decodePng. Everything that must survive that jump lives in a
// PngDecode owned by the caller, and decodePng itself keeps no objects with destructors.
#include "image/image_loader.h"

#include "core/byte_order.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int SIGNATURE_BYTES = 4;
// deflate turns at most 258 bytes into 2 bits, so no stream expands further than this.
constexpr int64_t DEFLATE_MAX_RATIO = 1032;
// Text, profiles and other ancillary chunks beyond this are refused by libpng.
constexpr png_alloc_size_t CHUNK_MALLOC_MAX = 4 << 20;
constexpr png_uint_32 CHUNK_CACHE_MAX = 128;

struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image* image = nullptr;     // receives the pixels; allocated once the header has passed
    png_bytep* rows = nullptr;  // height pointers into image->pixels
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    size_t rowBytes = 0;
    int channels = 0;
    FILE* file = nullptr;
    int64_t fileBytes = 0;
    PictureNeeds needs;
    char message[320] = "";  // set before any failing return
    char warning[160] = "";  // libpng's last warning: the detail behind "Invalid IHDR data"
};

// Keeps libpng's message for our own one-line report instead of letting libpng print it.
void recordError(png_structp png, png_const_charp text)
{
    auto* decode = static_cast<PngDecode*>(png_get_error_ptr(png));
    if (std::strcmp(text, "Invalid IHDR data") == 0 && decode->warning[0] != '\0')
        text = decode->warning;
    if (std::strstr(text, "exceeds user limit") != nullptr)
        std::snprintf(decode->message, sizeof decode->message,
                      "picture is larger than any picture this program reads (at most %d pixels a side)",
                      int(MAX_PICTURE_SIDE));
    else
        std::snprintf(decode->message, sizeof decode->message, "damaged PNG file: %s", text);
    png_longjmp(png, 1);
}

// libpng's own reader says only "Read Error" when the file ends early.
void readBytes(png_structp png, png_bytep data, size_t length)
{
    auto* decode = static_cast<PngDecode*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, decode->file) != length)
        png_error(png, "the file ends before the picture does (cut short?)");
}

// Warnings concern files that still decode, so they are only kept, never printed: a header
// refused by libpng names its actual fault in a warning just before the error.
void keepWarning(png_structp png, png_const_charp text)
{
    auto* decode = static_cast<PngDecode*>(png_get_error_ptr(png));
    std::snprintf(decode->warning, sizeof decode->warning, "%s", text);
}

void releaseDecode(PngDecode& decode)
{
    std::free(decode.rows);
    decode.rows = nullptr;
    if (decode.png != nullptr)
        png_destroy_read_struct(&decode.png, decode.info != nullptr ? &decode.info : nullptr, nullptr);
    decode.png = nullptr;
    decode.info = nullptr;
}

// Runs libpng from the header to the last row. Returns false with decode.message set.
bool decodePng(PngDecode& decode)
{
    if (setjmp(png_jmpbuf(decode.png)))
        return false;

    png_set_read_fn(decode.png, &decode, readBytes);
    png_set_sig_bytes(decode.png, SIGNATURE_BYTES);
    png_set_user_limits(decode.png, png_uint_32(MAX_PICTURE_SIDE), png_uint_32(MAX_PICTURE_SIDE));
    png_set_chunk_malloc_max(decode.png, CHUNK_MALLOC_MAX);
    png_set_chunk_cache_max(decode.png, CHUNK_CACHE_MAX);
    png_read_info(decode.png, decode.info);
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(decode.png, decode.info, &decode.width, &decode.height, &bitDepth, &colourType, nullptr, nullptr,
                 nullptr);

    const bool hasAlpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(decode.png, decode.info, PNG_INFO_tRNS) != 0;
    const std::string refusal = pictureRefusal(decode.needs, decode.width, decode.height, hasAlpha);
    if (!refusal.empty()) {
        std::snprintf(decode.message, sizeof decode.message, "%s", refusal.c_str());
        return false;
    }
    // The filtered rows before any conversion; the file must hold them compressed.
    const int64_t bitsPerPixel = int64_t(bitDepth) * png_get_channels(decode.png, decode.info);
    const int64_t packedRows = (int64_t(decode.width) * bitsPerPixel + 7) / 8 * int64_t(decode.height);
    if (packedRows > decode.fileBytes * DEFLATE_MAX_RATIO) {
        std::snprintf(decode.message, sizeof decode.message,
                      "the file (%lld bytes) is too short to hold a %u×%u picture (cut short?)",
                      static_cast<long long>(decode.fileBytes), unsigned(decode.width), unsigned(decode.height));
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
    // R,G,B,A bytes become one 0xAARRGGBB word: B,G,R,A in memory on a little-endian machine,
    // A,R,G,B on a big-endian one. Without alpha the top byte is a zero filler.
    if (HOST_BIG_ENDIAN) {
        png_set_swap_alpha(decode.png);
        if (!hasAlpha)
            png_set_filler(decode.png, 0, PNG_FILLER_BEFORE);
    } else {
        png_set_bgr(decode.png);
        if (!hasAlpha)
            png_set_filler(decode.png, 0, PNG_FILLER_AFTER);
    }
    // Interlaced files arrive in passes; this makes png_read_image assemble them.
    png_set_interlace_handling(decode.png);
    png_read_update_info(decode.png, decode.info);
    decode.rowBytes = png_get_rowbytes(decode.png, decode.info);
    decode.channels = png_get_channels(decode.png, decode.info);
    // Four 8-bit channels are all the layout knows; the conversions should never give anything else.
    if (decode.channels != 4 || decode.rowBytes != size_t(decode.width) * 4) {
        std::snprintf(decode.message, sizeof decode.message, "unexpected layout after conversion (%d channels)",
                      decode.channels);
        return false;
    }

    decode.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * decode.height));
    if (decode.rows == nullptr) {
        std::snprintf(decode.message, sizeof decode.message, "out of memory for %u x %u pixels", unsigned(decode.width),
                      unsigned(decode.height));
        return false;
    }
    Image& image = *decode.image;
    try {
        image.allocate(int(decode.width), int(decode.height));
    } catch (const std::bad_alloc&) {
        std::snprintf(decode.message, sizeof decode.message, "out of memory for %u x %u pixels", unsigned(decode.width),
                      unsigned(decode.height));
        return false;
    }
    for (png_uint_32 y = 0; y < decode.height; ++y)
        decode.rows[y] = reinterpret_cast<png_bytep>(image.pixels + size_t(y) * decode.width);
    png_read_image(decode.png, decode.rows);
    return true;
}

// Walks the chunk headers (length, type) from the end of the signature to IEND without reading
// any chunk's data, and returns why the file is refused, or nothing. libpng reserves and fills
// a text or profile chunk's whole claimed length before it finds that the file is shorter, so
// no claim may pass that the file cannot hold, and no ancillary chunk may be large.
std::string checkChunkLengths(FILE* file, int64_t fileBytes)
{
    int64_t at = 8;
    while (at + 8 <= fileBytes) {
        unsigned char header[8];
        if (std::fseek(file, long(at), SEEK_SET) != 0 || std::fread(header, 1, 8, file) != 8)
            break;
        const uint32_t length = (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) |
                                uint32_t(header[3]);
        const char type[5] = {char(header[4]), char(header[5]), char(header[6]), char(header[7]), 0};
        const bool ancillary = (header[4] & 0x20) != 0;
        if (int64_t(length) + 12 > fileBytes - at)
            return std::string("damaged PNG file: its ") + type + " chunk claims " + std::to_string(length) +
                   " bytes, more than the rest of the file holds (cut short?)";
        if (ancillary && length > CHUNK_MALLOC_MAX)
            return std::string("damaged PNG file: its ") + type + " chunk claims " + std::to_string(length) +
                   " bytes, more than any picture's side data needs";
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        at += int64_t(length) + 12;
    }
    return {};
}

}  // namespace

bool readPngFile(const char* path, const PictureNeeds& needs, Image& image, std::string& reason)
{
    int64_t fileBytes = 0;
    FILE* file = openPictureFile(path, fileBytes, reason);
    if (file == nullptr)
        return false;
    png_byte signature[SIGNATURE_BYTES] = {};
    const size_t got = std::fread(signature, 1, SIGNATURE_BYTES, file);
    if (got != SIGNATURE_BYTES || png_sig_cmp(signature, 0, SIGNATURE_BYTES) != 0) {
        std::fclose(file);
        reason = "not a PNG file (bad signature)";
        return false;
    }

    const std::string chunkProblem = checkChunkLengths(file, fileBytes);
    if (!chunkProblem.empty() || std::fseek(file, SIGNATURE_BYTES, SEEK_SET) != 0) {
        std::fclose(file);
        reason = chunkProblem.empty() ? "cannot read file" : chunkProblem;
        return false;
    }

    // A picture refused half way through leaves the image as it was, with its buffers given back.
    const Image before = image;
    PngDecode decode;
    decode.file = file;
    decode.image = &image;
    decode.fileBytes = fileBytes;
    decode.needs = needs;
    decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decode, recordError, keepWarning);
    decode.info = decode.png != nullptr ? png_create_info_struct(decode.png) : nullptr;
    bool decoded = false;
    if (decode.png == nullptr || decode.info == nullptr)
        std::snprintf(decode.message, sizeof decode.message, "libpng could not start reading");
    else
        decoded = decodePng(decode);
    std::fclose(file);
    releaseDecode(decode);
    if (!decoded) {
        if (image.pixels != before.pixels)
            releasePixels(image.pixels);
        if (image.palette != before.palette)
            releasePixels(image.palette);
        image = before;
        reason = decode.message;
    }
    return decoded;
}
