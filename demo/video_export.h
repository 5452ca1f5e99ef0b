// --video: renders frames exactly as --capture does and streams them, with the music of the
// same time span, into a video file through the ffmpeg program.
//
// Frames go to ffmpeg raw on a pipe: for an .mp4, already as the yuv420p the H.264 encoder
// takes (converted here, cheaper than ffmpeg's conversion of packed RGB); for other containers
// as 640 × 480 RGB, ffmpeg choosing what to make of it (no temporary images, no shell: the
// arguments are a list, and the output is passed as "file:NAME" so a name starting with '-'
// is still a file name). The video is written under a temporary name in the same folder and
// renamed when complete, so an interrupted or failed export leaves nothing under the final name.
#pragma once
#include "demo/frame_pipeline.h"
#include "demo/offline_render.h"

#include <string>
#include <vector>

struct VideoExportOptions {
    std::string file;
    OfflineRange range;
    bool force = false;  // replace an existing file
    std::string musicPath = "tolmefixed.ogg";
};

// How the frames of options.file go down the pipe.
FramePacking videoFramePacking(const VideoExportOptions& options);

// The ffmpeg argument list for writing `outputPath` (already prefixed as ffmpeg should read it).
std::vector<std::string> ffmpegArguments(const VideoExportOptions& options, const std::string& outputPath,
                                         bool withMusic);

// Returns the process exit status: 0, or 1 with a one-line message on stderr (ffmpeg missing,
// an output that exists or cannot be written, ffmpeg failing), 130 when interrupted.
// The presentation must be built.
int runVideoExport(const VideoExportOptions& options, OfflineClock& clock);
