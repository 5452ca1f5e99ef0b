#include "program/video_export.h"

#include "platform/posix/child_process.h"
#include "core/stop_signals.h"
#include "core/system_reason.h"
#include "program/command_line.h"
#include "program/ffmpeg_messages.h"
#include "program/frame_pipeline.h"
#include "program/scene_chapters.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

std::vector<std::string> ffmpegArguments(const VideoExportOptions& options, const ContainerSettings& settings,
                                         const FfmpegOutputs& outputs, bool withMusic)
{
    const OfflineRange& range = options.range;
    char size[32], rate[16], start[32], length[32];
    std::snprintf(size, sizeof size, "%dx%d", settings.layout.width, settings.layout.height);
    std::snprintf(rate, sizeof rate, "%d", range.fps);
    std::snprintf(start, sizeof start, "%.6f", range.from > 0 ? range.from : 0.0);
    const double seconds = static_cast<double>(offlineFrameCount(range)) / range.fps;
    std::snprintf(length, sizeof length, "%.6f", seconds);

    std::vector<std::string> arguments = {
        "ffmpeg", "-hide_banner", "-loglevel", "error",    "-nostdin",
        "-y",     "-f",           "rawvideo",  "-pix_fmt", pipePixelFormat(settings.packing),
        "-s",     size,           "-r",        rate,       "-i",
        "pipe:0",
    };
    int nextInput = 1;
    int musicInput = -1, chapterInput = -1;
    if (withMusic) {
        // The music's own samples of the same span: a beat heard falls on the frame of its flash.
        const std::vector<std::string> music = {"-ss", start, "-t", length, "-i", "file:" + options.musicPath};
        arguments.insert(arguments.end(), music.begin(), music.end());
        musicInput = nextInput++;
    }
    if (outputs.chapters) {
        arguments.insert(arguments.end(), {"-f", "ffmetadata", "-i", "pipe:3"});
        chapterInput = nextInput++;
    }
    if (!outputs.palette.empty()) {
        // The clip's palette is gathered over every frame while the frames are kept losslessly.
        arguments.insert(arguments.end(),
                         {"-filter_complex", "[0:v]split[keep][scan];[scan]palettegen[palette]", "-map", "[keep]"});
    } else {
        arguments.insert(arguments.end(), {"-map", "0:v:0"});
    }
    if (musicInput > 0)
        arguments.insert(arguments.end(), {"-map", std::to_string(musicInput) + ":a:0"});
    if (chapterInput > 0)
        arguments.insert(arguments.end(), {"-map_chapters", std::to_string(chapterInput)});
    arguments.insert(arguments.end(), settings.videoArguments.begin(), settings.videoArguments.end());
    if (musicInput > 0)
        arguments.insert(arguments.end(), settings.audioArguments.begin(), settings.audioArguments.end());
    arguments.insert(arguments.end(), {"-t", length, outputs.video});
    if (!outputs.palette.empty())
        arguments.insert(arguments.end(), {"-map", "[palette]", "-frames:v", "1", "-update", "1", outputs.palette});
    return arguments;
}

std::vector<std::string> gifPaletteArguments(const std::string& intermediate, const std::string& palette,
                                             const std::string& output)
{
    // Only the changed rectangle of each frame is dithered anew: still parts do not shimmer,
    // and the file keeps to what changes.
    return {"ffmpeg",    "-hide_banner",
            "-loglevel", "error",
            "-nostdin",  "-y",
            "-i",        intermediate,
            "-i",        palette,
            "-lavfi",    "[0:v][1:v]paletteuse=diff_mode=rectangle",
            "-loop",     "0",
            "-f",        "gif",
            output};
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

static int failExport(const std::string& message)
{
    std::fprintf(stderr, "sablewind: %s\n", message.c_str());
    return 1;
}

// The files an export writes before the video is complete: the video under its temporary name
// and a GIF's first pass. All are removed however the export ends, unless the video was moved
// to its final name.
struct ExportFiles {
    std::string temporary;
    std::vector<std::string> scratch;
    ~ExportFiles()
    {
        std::error_code ignored;
        if (!temporary.empty())
            fs::remove(temporary, ignored);
        for (const std::string& path : scratch)
            fs::remove(path, ignored);
    }
};

// Names the files the export writes and tells ffmpeg where they are; false with the reason.
static bool prepareFiles(const fs::path& final, ContainerKind kind, ExportFiles& files, FfmpegOutputs& outputs,
                         std::string* error)
{
    const fs::path finalInFolder = final.has_parent_path() ? final : fs::path(".") / final;
    files.temporary = temporaryNameFor(finalInFolder);
    if (kind == CONTAINER_GIF && !files.temporary.empty())
        files.scratch = {temporaryNameFor(fs::path(finalInFolder).replace_extension(".mkv")),
                         temporaryNameFor(fs::path(finalInFolder).replace_extension(".png"))};
    const int reason = errno;
    for (const std::string& name : files.scratch)
        if (name.empty())
            files.temporary.clear();
    if (files.temporary.empty()) {
        *error = "cannot write in the folder of '" + final.string() + "': " + systemReason(reason);
        return false;
    }
    outputs.video = "file:" + (kind == CONTAINER_GIF ? files.scratch[0] : files.temporary);
    if (kind == CONTAINER_GIF)
        outputs.palette = "file:" + files.scratch[1];
    return true;
}

// What the container changes about the span, said in a line each: a GIF's rate, a long clip,
// a container we have no settings for.
static OfflineRange rangeForContainer(const ContainerSettings& settings, const fs::path& final, OfflineRange range)
{
    if (settings.kind == CONTAINER_OTHER)
        std::fprintf(stderr, "sablewind: no settings of ours for '%s'; ffmpeg chooses its codecs\n",
                     final.extension().string().c_str());
    const int rate = clipFrameRate(settings.kind, range.fps);
    if (rate != range.fps) {
        std::fprintf(stderr, "sablewind: a GIF keeps delays in hundredths of a second; %d frames/s instead of %d\n",
                     rate, range.fps);
        range.fps = rate;
    }
    const bool clip = settings.kind == CONTAINER_GIF || settings.kind == CONTAINER_WEBP;
    if (clip && range.to - range.from > CLIP_WARNING_SECONDS)
        std::fprintf(stderr, "sablewind: a clip of %.0f s is long for a %s; clips are meant for a few seconds\n",
                     range.to - range.from, settings.kind == CONTAINER_GIF ? "GIF" : "WebP");
    return range;
}

// The chapters' ffmetadata text in a pipe ffmpeg reads as descriptor 3. It is a few hundred
// bytes, far less than a pipe holds, so it is written whole before ffmpeg starts.
static int chapterPipe(const OfflineRange& range)
{
    const double seconds = static_cast<double>(offlineFrameCount(range)) / range.fps;
    const std::string text = chapterMetadata(chaptersForSpan(range.from, range.from + seconds));
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const bool written = write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(ends[1]);
    if (!written) {
        close(ends[0]);
        return -1;
    }
    return ends[0];
}

// Runs one more ffmpeg to its end; false with a one-line reason.
static bool runToEnd(const std::vector<std::string>& arguments, std::string* error)
{
    ChildProcess child;
    if (!child.start(arguments, ChildSetup{}, error))
        return false;
    const int exitStatus = child.wait();
    if (exitStatus != 0) {
        *error = "ffmpeg failed (exit status " + std::to_string(exitStatus) + ") applying the palette";
        return false;
    }
    return true;
}

// Streams the span's frames (and its music) into ffmpeg and waits for it; false with a
// one-line reason, ffmpeg's own last line added when it said why it stopped.
static bool encodeFrames(const VideoExportOptions& options, const ContainerSettings& settings, FfmpegOutputs outputs,
                         OfflineClock& clock, std::string* error)
{
    std::error_code status;
    const bool withMusic = settings.withMusic && fs::exists(options.musicPath, status);
    if (settings.withMusic && !withMusic)
        std::fprintf(stderr, "sablewind: %s not found; the video will be silent\n", options.musicPath.c_str());

    ChildProcess ffmpeg;
    ChildSetup setup;
    setup.input = STREAM_PIPE;
    const size_t frameBytes = packedFrameBytes(settings.packing, settings.layout.width, settings.layout.height);
    setup.inputPipeBytes = static_cast<int>(frameBytes);
    if (settings.withChapters) {
        setup.passDescriptor = chapterPipe(options.range);
        if (setup.passDescriptor < 0) {
            *error = "cannot pass the chapters to ffmpeg: " + systemReason(errno);
            return false;
        }
        outputs.chapters = true;
    }
    FfmpegMessages ffmpegSaid;
    ffmpegSaid.prepare(setup);
    const bool started = ffmpeg.start(ffmpegArguments(options, settings, outputs, withMusic), setup, error);
    if (setup.passDescriptor >= 0)
        close(setup.passDescriptor);
    if (!started)
        return false;
    ffmpegSaid.start(ffmpeg);
    auto withCause = [&](const std::string& message) {
        const std::string cause = ffmpegSaid.finish();
        return cause.empty() ? message : message + ": " + cause;
    };

    try {
        // One writer keeps the frames in order on the pipe while the next ones render: ffmpeg's
        // encoding and our drawing run side by side instead of taking turns.
        std::atomic<bool> ffmpegStopped{false};
        auto sendFrame = [&](const uint8_t* frame, long, std::string*, std::string* sinkError) {
            if (!ffmpeg.writeInput(frame, frameBytes)) {
                ffmpegStopped = true;
                *sinkError = "ffmpeg stopped while receiving frames";
                return false;
            }
            return true;
        };
        FramePipeline writer({1, settings.packing, settings.layout}, sendFrame);
        if (!renderThrough(writer, options.range, clock, "video", error)) {
            // Killed first, so a write the writer is blocked in fails and the writer can end.
            // ffmpeg stopped by itself: it is let finish saying why before anything is killed.
            int ignored = 0;
            if (ffmpegStopped)
                ffmpeg.waitFor(2000, &ignored);
            ffmpeg.signal(SIGKILL);
            writer.stop();
            ffmpeg.kill();
            if (ffmpegStopped)
                *error = withCause(*error);
            return false;
        }
    } catch (...) {
        // Out of memory while rendering: ffmpeg is ended first, so its error pipe closes and the
        // thread reading it can be joined as the stack unwinds (ffmpeg would otherwise wait for
        // more frames, and the reader for ffmpeg, forever).
        ffmpeg.kill();
        throw;
    }
    const int exitStatus = ffmpeg.wait();
    if (exitStatus != 0) {
        *error = withCause("ffmpeg failed (exit status " + std::to_string(exitStatus) + ") writing " +
                           quoteArgument(options.file.c_str()));
        return false;
    }
    return true;
}

int runVideoExport(const VideoExportOptions& given, OfflineClock& clock)
{
    // The file itself was checked with the rest of the command line (program/output_target.h).
    if (!programOnPath("ffmpeg"))
        return failExport("ffmpeg is not installed (install the Debian package ffmpeg)");
    VideoExportOptions options = given;
    const fs::path final = options.file;
    const ContainerSettings settings = containerSettings(containerForFile(options.file), options.size);
    options.range = rangeForContainer(settings, final, options.range);
    ExportFiles files;
    FfmpegOutputs outputs;
    std::string error;
    if (!prepareFiles(final, settings.kind, files, outputs, &error))
        return failExport(error);

    // SIGINT, SIGTERM, SIGHUP: the export stops and its unfinished files go.
    catchStopSignals();
    // A GIF's second pass; the stop signals are still caught, so a stop here leaves nothing.
    const bool encoded =
        encodeFrames(options, settings, outputs, clock, &error) &&
        (settings.kind != CONTAINER_GIF || stopSignalCaught() ||
         runToEnd(gifPaletteArguments(outputs.video, outputs.palette, "file:" + files.temporary), &error));
    if (const int signal = stopSignalCaught()) {
        failExport(std::string("export stopped by ") + stopSignalName(signal) + "; nothing was written to " +
                   quoteArgument(options.file.c_str()));
        return stopSignalExitStatus(signal);
    }
    if (!encoded)
        return failExport(error);
    std::error_code status;
    fs::rename(files.temporary, final, status);
    if (status)
        return failExport("cannot move the finished video to '" + options.file + "': " + status.message());
    files.temporary.clear();
    std::fprintf(stderr, "sablewind: wrote %s\n", options.file.c_str());
    return 0;
}
