/*
 * Renders a span of offline frames into one folder of numbered PNG files. renderOffline hands
 * every screen to queueFrame, which pushes it into a FramePipeline whose workers call writeFrame
 * with packed RGB. A failure comes back as text through the error pointers and ends as one line on
 * stderr and status 1.
 */
#include "demo/capture.h"

#include "demo/frame_pipeline.h"
#include "demo/frame_sets.h"
#include "image/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int runCapture(const std::string& directory, const OfflineRange& range, OfflineClock& clock,
               const FrameLayout& layout)
{
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    // create_directories also returns false for a folder that already exists, so the error code
    // and the path itself decide.
    if (failure || !std::filesystem::is_directory(directory)) {
        std::fprintf(stderr, "sablewind: cannot create folder '%s': %s\n", directory.c_str(),
                     failure ? failure.message().c_str() : "not a folder");
        return 1;
    }
    // PNG encoding is most of a captured frame's cost: it runs on worker threads while the next
    // frames render.
    auto writeFrame = [&](const uint8_t* rgb, long index, std::string* error) {
        char name[32];
        // Zero padding keeps names sorted in frame order: index 42 gives frame_000042.png.
        std::snprintf(name, sizeof name, "frame_%06ld.png", index);
        const std::string path = (std::filesystem::path(directory) / name).string();
        std::string reason;
        if (!writePngPackedRgb(path, rgb, layout.width, layout.height, PngEffort::FAST, &reason)) {
            *error = "cannot write '" + path + "': " + reason;
            return false;
        }
        return true;
    };
    FramePipeline writers(FramePipeline::workersForFiles(), writeFrame, PACK_RGB24, layout);
    auto queueFrame = [&](const uint32_t* screen, long index, std::string* error) {
        return writers.push(screen, index, error);
    };
    std::string error;
    // finish runs only when rendering succeeded, and can still fail on a frame queued earlier.
    if (!renderOffline(range, clock, queueFrame, "capture", &error) || !writers.finish(&error)) {
        writers.stop();
        std::fprintf(stderr, "sablewind: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
