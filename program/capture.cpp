#include "program/capture.h"

#include "core/stop_signals.h"
#include "program/capture_frame_file.h"
#include "program/command_line.h"
#include "program/frame_pipeline.h"
#include "scenes/frame_sets.h"

#include <cstdio>

// The frames that are whole after a stop: all of them up to the last one queued, since the
// writers finish every frame they were given.
static std::string completeFrames(long count, const std::string& directory)
{
    if (count == 0)
        return "no frame was complete";
    return captureFrameName(0) + " to " + captureFrameName(count - 1) + " are complete in " +
           quoteArgument(directory.c_str());
}

int runCapture(const std::string& directory, const OfflineRange& range, OfflineClock& clock, const FrameLayout& layout)
{
    // The folder was made, and a file tried in it, with the rest of the command line
    // (program/output_target.h). A stop lets the frames under way finish, so every frame name
    // holds a whole picture.
    catchStopSignals();
    // PNG encoding is most of a captured frame's cost: it runs on worker threads while the next
    // frames render.
    auto writeFrame = [&](const uint8_t* rgb, long index, std::string*, std::string* error) {
        std::string reason;
        if (!writeCaptureFrame(directory, index, rgb, layout.width, layout.height, &reason)) {
            *error =
                "cannot write " + captureFrameName(index) + " in " + quoteArgument(directory.c_str()) + ": " + reason;
            return false;
        }
        return true;
    };
    FramePipeline writers({FramePipeline::workersForFiles(), PACK_RGB24, layout}, writeFrame);
    std::string error;
    const bool written = renderThrough(writers, range, clock, "capture", &error);
    if (const int signal = stopSignalCaught()) {
        // The frames under way are finished; a second signal ends the process at once and
        // leaves only hidden temporary files.
        const bool finished = writers.finish(&error);
        if (claimStopMessage())
            std::fprintf(stderr, "sablewind: capture stopped by %s; %s\n", stopSignalName(signal),
                         finished ? completeFrames(writers.framesPushed(), directory).c_str() : error.c_str());
        return stopSignalExitStatus(signal);
    }
    if (!written) {
        writers.stop();
        std::fprintf(stderr, "sablewind: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
