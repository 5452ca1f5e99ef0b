/*
 * Names captured frames and writes each one in two steps: the PNG goes to a temporary file, which
 * is then renamed to the frame's name. A failure in either step removes the temporary file.
 */
#include "program/capture_frame_file.h"

#include "image/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define CAPTURE_PROCESS_ID _getpid
#else
#include <unistd.h>
#define CAPTURE_PROCESS_ID getpid
#endif

namespace fs = std::filesystem;

std::string captureFrameName(long index)
{
    char name[32];
    // Zero-padded to six digits, so names sort in frame order up to 999999.
    std::snprintf(name, sizeof name, "frame_%06ld.png", index);
    return name;
}

bool writeCaptureFrame(const std::string& directory, long index, const uint8_t* rgb, int width, int height,
                       std::string* reason)
{
    const std::string name = captureFrameName(index);
    const fs::path final = fs::path(directory) / name;
    // Hidden, and named for this process and frame: two captures into one folder, or two
    // workers, never share one.
    const fs::path partial =
        fs::path(directory) / ("." + name + "." + std::to_string(CAPTURE_PROCESS_ID()) + ".partial");
    // Kept apart so that a failed clean-up does not replace the reason reported.
    std::error_code ignored;
    if (!writePngPackedRgb(partial.string(), rgb, width, height, PngEffort::FAST, reason)) {
        fs::remove(partial, ignored);
        return false;
    }
    std::error_code moved;
    // Replaces a frame of the same name left by an earlier capture.
    fs::rename(partial, final, moved);
    if (moved) {
        fs::remove(partial, ignored);
        *reason = moved.message();
        return false;
    }
    return true;
}
