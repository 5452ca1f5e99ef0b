#include "demo/capture.h"

#include "demo/frame_sets.h"
#include "image/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int runCapture(const std::string& directory, const OfflineRange& range, OfflineClock& clock)
{
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    if (failure || !std::filesystem::is_directory(directory)) {
        std::fprintf(stderr, "sablewind: cannot create folder '%s': %s\n", directory.c_str(),
                     failure ? failure.message().c_str() : "not a folder");
        return 1;
    }
    auto writeFrame = [&](const uint32_t* screen, long index, std::string* error) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06ld.png", index);
        const std::string path = (std::filesystem::path(directory) / name).string();
        std::string reason;
        if (!writePngRgb(path, screen, SCREEN_WIDTH, SCREEN_HEIGHT, &reason)) {
            *error = "cannot write '" + path + "': " + reason;
            return false;
        }
        return true;
    };
    std::string error;
    if (!renderOffline(range, clock, writeFrame, "capture", &error)) {
        std::fprintf(stderr, "sablewind: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
