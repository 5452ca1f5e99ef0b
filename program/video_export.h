// --video: renders frames exactly as --capture does and streams them, with the music of the
// same time span, into a video file through the ffmpeg program.
//
// Frames go to ffmpeg raw on a pipe, packed and scaled here as the container wants them
// (program/container_settings.h): for an .mp4, already as the yuv420p the H.264 encoder takes
// (cheaper than ffmpeg's conversion of packed RGB); for the .mkv archive and clips, the pixel
// words themselves; for other containers R, G, B with ffmpeg choosing what to make of it. No
// shell: the arguments are a list, and the output is passed as "file:NAME" so a name starting
// with '-' is still a file name. Chapters go to ffmpeg as an ffmetadata text on descriptor 3.
// A GIF takes two passes: the frames go to a lossless intermediate while ffmpeg makes the
// clip's palette, then the palette is applied to the intermediate. The video is written under a temporary name in the same folder and
// renamed when complete, so an interrupted or failed export leaves nothing under the final name.
#pragma once
#include "program/container_settings.h"
#include "program/export_size.h"
#include "program/offline_render.h"

#include <string>
#include <vector>

struct VideoExportOptions {
    std::string file;
    OfflineRange range;
    ExportSize size;     // --size; 0 × 0: the screen's 640 × 480, or a clip's own size
    bool force = false;  // replace an existing file
    std::string musicPath = "tolmefixed.ogg";
};

// Where one ffmpeg run writes, each already prefixed as ffmpeg should read it.
struct FfmpegOutputs {
    std::string video;
    std::string palette;    // a GIF's first pass: the clip's palette, as a PNG image
    bool chapters = false;  // an ffmetadata text of chapters comes on descriptor 3
};

// The ffmpeg argument list for the frames of options.range with the given settings.
std::vector<std::string> ffmpegArguments(const VideoExportOptions& options, const ContainerSettings& settings,
                                         const FfmpegOutputs& outputs, bool withMusic);

// A GIF's second pass: the palette applied to the intermediate's frames.
std::vector<std::string> gifPaletteArguments(const std::string& intermediate, const std::string& palette,
                                             const std::string& output);

// Returns the process exit status: 0, or 1 with a one-line message on stderr (ffmpeg missing,
// an output that exists or cannot be written, ffmpeg failing), 130 when interrupted.
// The presentation must be built.
int runVideoExport(const VideoExportOptions& options, OfflineClock& clock);
