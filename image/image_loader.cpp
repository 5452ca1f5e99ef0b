// Picture files read by their extension, and ImageSet::loadPng, which appends one list image
// and fills it from such a file.
//
// The extension table is searched in order. Whatever happens loadPng's set gains exactly one
// image, so later images keep their indices; on failure that image stays unallocated and the
// caller gets the reason.
#include "image/equals_ignore_case.h"
#include "image/image_loader.h"
#include "image/image_set.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

namespace {

struct ImageFileType {
    const char* extension;
    FileKind kind;
};

const ImageFileType imageFileTypes[] = {
    {"TGA", FILE_KIND_TGA},
    {"PNG", FILE_KIND_PNG},
};

}  // namespace

FILE* openPictureFile(const char* path, int64_t& fileBytes, std::string& reason)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        reason = std::string("cannot open file: ") + std::strerror(errno);
        return nullptr;
    }
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(path, failure);
    const std::uintmax_t bytes = regular ? std::filesystem::file_size(path, failure) : 0;
    if (!regular || failure) {
        std::fclose(file);
        reason = "not a regular file";
        return nullptr;
    }
    fileBytes = int64_t(bytes);
    return file;
}

bool readPictureFile(const char* path, const PictureNeeds& needs, Image& image, std::string& reason)
{
    const char* dot = std::strrchr(path, '.');
    const char* extension = dot != nullptr ? dot + 1 : "";
    for (const ImageFileType& type : imageFileTypes) {
        if (!equalsIgnoreCase(extension, type.extension))
            continue;
        std::string why;
        try {
            if (type.kind == FILE_KIND_PNG ? readPngFile(path, needs, image, why)
                                           : readTgaFile(path, needs, image, why))
                return true;
        } catch (const std::bad_alloc&) {
            why = "out of memory";
        }
        reason = why;
        return false;
    }
    reason = "not a picture file this program reads (only .png and .tga)";
    return false;
}

bool ImageSet::loadPng(const char* path, std::string* reason, const PictureNeeds& needs)
{
    appendImage();
    std::string why;
    if (readPictureFile(path, needs, *images.back(), why))
        return true;
    if (reason)
        *reason = why;
    return false;
}
