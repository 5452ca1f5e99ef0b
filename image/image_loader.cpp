// ImageSet::loadPng: appends one list image and fills it from a file chosen by its extension.
//
// The extension table is searched in order; a path whose extension matches no entry (or that
// has none) still appends its image, unallocated, so later images keep their indices. Any
// failure to read a recognised file ends the process with status 1 after one line on stderr.
#include "image/equals_ignore_case.h"
#include "image/image_loader.h"
#include "image/image_set.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

struct ImageFileType {
    const char* extension;
    FileKind kind;
};

const ImageFileType imageFileTypes[] = {
    {"TGA", FILE_KIND_TGA},
    {"PNG", FILE_KIND_PNG},
};

[[noreturn]] void failLoad(const char* path, const std::string& reason)
{
    std::fprintf(stderr, "sablewind: %s: %s\n", path, reason.c_str());
    std::exit(1);
}

}  // namespace

void ImageSet::loadPng(const char* path)
{
    appendImage();
    Image& image = *images.back();

    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr)
        return;
    const char* extension = dot + 1;
    for (const ImageFileType& type : imageFileTypes) {
        if (!equalsIgnoreCase(extension, type.extension))
            continue;
        std::string reason;
        bool loaded = false;
        try {
            loaded = type.kind == FILE_KIND_PNG ? readPngFile(path, image, reason) : readTgaFile(path, image, reason);
        } catch (const std::bad_alloc&) {
            reason = "out of memory";
        }
        if (!loaded)
            failLoad(path, reason);
        return;
    }
}
