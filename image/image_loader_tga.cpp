// TGA reading for ImageSet::loadPng: uncompressed 32-bit true-colour files only.
//
// Each pixel's bytes blue, green, red, alpha form the word 0xAARRGGBB. Rows are stored bottom
// row first unless the descriptor's top-left flag (bit 5) is set, so the usual file is turned
// upside down. An ID field is skipped by its length. Every other variant (colour maps,
// run-length encoding, other depths, right-to-left or interleaved rows) is rejected, as is a
// picture its use cannot take and a file shorter than its header promises.
#include "image/image_loader.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int HEADER_BYTES = 18;
constexpr int TYPE_UNCOMPRESSED_TRUE_COLOUR = 2;
constexpr int DESCRIPTOR_RIGHT_TO_LEFT = 0x10;
constexpr int DESCRIPTOR_TOP_LEFT = 0x20;
constexpr int DESCRIPTOR_INTERLEAVE = 0xC0;

struct TgaHeader {
    int idLength;
    int colourMapType;
    int imageType;
    int width;
    int height;
    int bitsPerPixel;
    int descriptor;
};

TgaHeader parseHeader(const unsigned char* bytes)
{
    TgaHeader header;
    header.idLength = bytes[0];
    header.colourMapType = bytes[1];
    header.imageType = bytes[2];
    header.width = bytes[12] | (bytes[13] << 8);
    header.height = bytes[14] | (bytes[15] << 8);
    header.bitsPerPixel = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

// Empty when the header describes a file this reader takes; otherwise why not.
std::string unsupportedVariant(const TgaHeader& header)
{
    char text[128];
    if (header.colourMapType != 0)
        return "unsupported TGA: colour-mapped";
    if (header.imageType != TYPE_UNCOMPRESSED_TRUE_COLOUR) {
        std::snprintf(text, sizeof text, "unsupported TGA: image type %d (only 2, uncompressed true colour)",
                      header.imageType);
        return text;
    }
    if (header.bitsPerPixel != 32) {
        std::snprintf(text, sizeof text, "unsupported TGA: %d bits per pixel (only 32)", header.bitsPerPixel);
        return text;
    }
    if ((header.descriptor & (DESCRIPTOR_RIGHT_TO_LEFT | DESCRIPTOR_INTERLEAVE)) != 0)
        return "unsupported TGA: right-to-left or interleaved rows";
    return {};
}

// Bytes from the read position to the end of the file; a huge number when it cannot be told,
// so that the reads themselves find a short file.
int64_t bytesLeft(FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return INT64_MAX;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return INT64_MAX;
    return int64_t(end) - int64_t(here);
}

const char* const truncatedReason = "truncated TGA: file shorter than its header says";

}  // namespace

bool readTgaFile(const char* path, const PictureNeeds& needs, Image& image, std::string& reason)
{
    int64_t fileBytes = 0;
    FILE* file = openPictureFile(path, fileBytes, reason);
    if (file == nullptr)
        return false;
    unsigned char headerBytes[HEADER_BYTES];
    if (std::fread(headerBytes, 1, HEADER_BYTES, file) != HEADER_BYTES) {
        std::fclose(file);
        reason = "truncated TGA header";
        return false;
    }
    const TgaHeader header = parseHeader(headerBytes);
    reason = unsupportedVariant(header);
    // Every 32-bit file this reader takes carries its alpha in the fourth byte.
    if (reason.empty())
        reason = pictureRefusal(needs, header.width, header.height, true);
    if (!reason.empty()) {
        std::fclose(file);
        return false;
    }

    const size_t rowBytes = size_t(header.width) * 4;
    const size_t dataBytes = rowBytes * size_t(header.height);
    // A short file is found before its (possibly large) pixel block is allocated.
    if (bytesLeft(file) < int64_t(header.idLength) + int64_t(dataBytes)) {
        std::fclose(file);
        reason = truncatedReason;
        return false;
    }
    unsigned char idField[255];
    std::vector<unsigned char> data(dataBytes);
    const bool complete = std::fread(idField, 1, size_t(header.idLength), file) == size_t(header.idLength) &&
                          std::fread(data.data(), 1, data.size(), file) == data.size();
    std::fclose(file);
    if (!complete) {
        reason = truncatedReason;
        return false;
    }

    image.allocate(header.width, header.height);
    const bool topRowFirst = (header.descriptor & DESCRIPTOR_TOP_LEFT) != 0;
    for (int fileRow = 0; fileRow < header.height; ++fileRow) {
        const int imageRow = topRowFirst ? fileRow : header.height - 1 - fileRow;
        const unsigned char* in = data.data() + size_t(fileRow) * rowBytes;
        uint32_t* out = image.pixels + size_t(imageRow) * size_t(header.width);
        for (int x = 0; x < header.width; ++x, in += 4)
            out[x] = uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
    }
    return true;
}
