#include "demo/video_export.h"

#include "core/child_process.h"
#include "core/stop_signals.h"
#include "demo/command_line.h"
#include "demo/ffmpeg_messages.h"
#include "demo/frame_pipeline.h"
#include "demo/frame_sets.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

static std::string lowerExtension(const std::string& file)
{
    std::string extension = fs::path(file).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

static bool isMp4(const VideoExportOptions& options)
{
    return lowerExtension(options.file) == ".mp4";
}

FramePacking videoFramePacking(const VideoExportOptions& options)
{
    return isMp4(options) ? PACK_YUV420P : PACK_RGB24;
}

std::vector<std::string> ffmpegArguments(const VideoExportOptions& options, const std::string& outputPath,
                                         bool withMusic)
{
    const OfflineRange& range = options.range;
    char size[16], rate[16], start[32], length[32];
    std::snprintf(size, sizeof size, "%dx%d", SCREEN_WIDTH, SCREEN_HEIGHT);
    std::snprintf(rate, sizeof rate, "%d", range.fps);
    std::snprintf(start, sizeof start, "%.6f", range.from > 0 ? range.from : 0.0);
    const double seconds = static_cast<double>(offlineFrameCount(range)) / range.fps;
    std::snprintf(length, sizeof length, "%.6f", seconds);

    const char* pipeFormat = videoFramePacking(options) == PACK_YUV420P ? "yuv420p" : "rgb24";
    std::vector<std::string> arguments = {
        "ffmpeg",   "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "rawvideo",
        "-pix_fmt", pipeFormat,     "-s",        size,    "-r",       rate, "-i", "pipe:0",
    };
    if (withMusic) {
        // The music's own samples of the same span: a beat heard falls on the frame of its flash.
        const std::vector<std::string> music = {"-ss", start, "-t", length, "-i", "file:" + options.musicPath};
        arguments.insert(arguments.end(), music.begin(), music.end());
    }
    arguments.insert(arguments.end(), {"-map", "0:v:0"});
    if (withMusic)
        arguments.insert(arguments.end(), {"-map", "1:a:0"});
    if (isMp4(options)) {
        // veryfast at crf 18, without the analysis that buys nothing on these pictures: a
        // diamond motion search with one subpixel step and no inter 8x8 partitions cost the
        // encoder about 40 % less processor time for the same PSNR and SSIM (within 0.1 dB and
        // 0.001) and a file about 6 % larger. The matrix the frames were made with is named, so
        // no player has to guess it.
        arguments.insert(arguments.end(),
                         {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "veryfast", "-crf", "18", "-x264-params",
                          "me=dia:subme=1:partitions=i8x8,i4x4", "-colorspace", "smpte170m", "-color_range", "tv",
                          "-movflags", "+faststart"});
        if (withMusic)
            arguments.insert(arguments.end(), {"-c:a", "aac", "-b:a", "192k"});
    }
    arguments.insert(arguments.end(), {"-t", length, outputPath});
    return arguments;
}

// A fresh, unused name beside the final file that keeps its extension (ffmpeg picks the
// container from it).
static std::string temporaryNameFor(const fs::path& final)
{
    const std::string extension = final.extension().string();
    const std::string stem = final.stem().string();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = final.parent_path() / ("." + stem + ".partial-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(attempt) + extension);
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            close(fd);
            return candidate.string();
        }
        if (errno != EEXIST)
            return std::string();
    }
    return std::string();
}

static int failExport(const std::string& message, const std::string& temporary)
{
    if (!temporary.empty()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    std::fprintf(stderr, "sablewind: %s\n", message.c_str());
    return 1;
}

int runVideoExport(const VideoExportOptions& options, OfflineClock& clock)
{
    const fs::path final = options.file;
    std::error_code status;
    if (fs::exists(final, status) && !options.force)
        return failExport("'" + options.file + "' exists; give --force to replace it", "");
    if (fs::is_directory(final, status))
        return failExport("'" + options.file + "' is a folder", "");
    if (!programOnPath("ffmpeg"))
        return failExport("ffmpeg is not installed (install the Debian package ffmpeg)", "");

    const std::string temporary = temporaryNameFor(final.has_parent_path() ? final : fs::path(".") / final);
    if (temporary.empty())
        return failExport("cannot write in the folder of '" + options.file + "': " + std::strerror(errno), "");

    const bool withMusic = fs::exists(options.musicPath, status);
    if (!withMusic)
        std::fprintf(stderr, "sablewind: %s not found; the video will be silent\n", options.musicPath.c_str());

    ChildProcess ffmpeg;
    ChildSetup setup;
    setup.input = STREAM_PIPE;
    const FramePacking packing = videoFramePacking(options);
    const size_t frameBytes = FramePipeline::framePackedBytes(packing);
    setup.inputPipeBytes = static_cast<int>(frameBytes);
    FfmpegMessages ffmpegSaid;
    ffmpegSaid.prepare(setup);
    std::string error;
    if (!ffmpeg.start(ffmpegArguments(options, "file:" + temporary, withMusic), setup, &error))
        return failExport(error, temporary);
    ffmpegSaid.start(ffmpeg);
    // ffmpeg's own last line, when it said why it stopped.
    auto withCause = [&](const std::string& message) {
        const std::string cause = ffmpegSaid.finish();
        return cause.empty() ? message : message + ": " + cause;
    };

    // SIGINT, SIGTERM, SIGHUP: the export stops and its unfinished file goes.
    catchStopSignals();

    // One writer keeps the frames in order on the pipe while the next ones render: ffmpeg's
    // encoding and our drawing run side by side instead of taking turns.
    std::atomic<bool> ffmpegStopped{false};
    auto sendFrame = [&](const uint8_t* frame, long, std::string* sinkError) {
        if (!ffmpeg.writeInput(frame, frameBytes)) {
            ffmpegStopped = true;
            *sinkError = "ffmpeg stopped while receiving frames";
            return false;
        }
        return true;
    };
    FramePipeline writer(1, sendFrame, packing);
    auto queueFrame = [&](const uint32_t* screen, long index, std::string* sinkError) {
        if (stopSignalCaught()) {
            *sinkError = "interrupted";
            return false;
        }
        return writer.push(screen, index, sinkError);
    };
    const bool rendered = renderOffline(options.range, clock, queueFrame, "video", &error) && writer.finish(&error);

    if (!rendered) {
        // Killed first, so a write the writer is blocked in fails and the writer can end.
        // ffmpeg stopped by itself: it is let finish saying why before anything is killed.
        int ignored = 0;
        if (ffmpegStopped)
            ffmpeg.waitFor(2000, &ignored);
        ffmpeg.signal(SIGKILL);
        writer.stop();
        ffmpeg.kill();
        if (const int signal = stopSignalCaught()) {
            failExport(std::string("export stopped by ") + stopSignalName(signal) + "; nothing was written to " +
                           quoteArgument(options.file.c_str()),
                       temporary);
            return stopSignalExitStatus(signal);
        }
        return failExport(ffmpegStopped ? withCause(error) : error, temporary);
    }
    const int exitStatus = ffmpeg.wait();
    if (exitStatus != 0)
        return failExport(withCause("ffmpeg failed (exit status " + std::to_string(exitStatus) + ") writing " +
                                    quoteArgument(options.file.c_str())),
                          temporary);
    fs::rename(temporary, final, status);
    if (status)
        return failExport("cannot move the finished video to '" + options.file + "': " + status.message(), temporary);
    std::fprintf(stderr, "sablewind: wrote %s\n", options.file.c_str());
    return 0;
}
