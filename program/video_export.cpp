#include "program/video_export.h"

#include "platform/posix/child_process.h"
#include "core/stop_signals.h"
#include "program/command_line.h"
#include "program/ffmpeg_messages.h"
#include "program/frame_pipeline.h"
#include "program/scene_chapters.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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

static int failExport(const std::string& message, const std::string& temporary)
{
    if (!temporary.empty()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    std::fprintf(stderr, "sablewind: %s\n", message.c_str());
    return 1;
}

// The files of a GIF's first pass, removed however the export ends.
struct ScratchFiles {
    std::vector<std::string> paths;
    ~ScratchFiles()
    {
        std::error_code ignored;
        for (const std::string& path : paths)
            fs::remove(path, ignored);
    }
};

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

int runVideoExport(const VideoExportOptions& given, OfflineClock& clock)
{
    VideoExportOptions options = given;
    const fs::path final = options.file;
    std::error_code status;
    if (fs::exists(final, status) && !options.force)
        return failExport("'" + options.file + "' exists; give --force to replace it", "");
    if (fs::is_directory(final, status))
        return failExport("'" + options.file + "' is a folder", "");
    if (!programOnPath("ffmpeg"))
        return failExport("ffmpeg is not installed (install the Debian package ffmpeg)", "");

    const ContainerSettings settings = containerSettings(containerForFile(options.file), options.size);
    const bool clip = settings.kind == CONTAINER_GIF || settings.kind == CONTAINER_WEBP;
    if (settings.kind == CONTAINER_OTHER)
        std::fprintf(stderr, "sablewind: no settings of ours for '%s'; ffmpeg chooses its codecs\n",
                     final.extension().string().c_str());
    const int rate = clipFrameRate(settings.kind, options.range.fps);
    if (rate != options.range.fps) {
        std::fprintf(stderr, "sablewind: a GIF keeps delays in hundredths of a second; %d frames/s instead of %d\n",
                     rate, options.range.fps);
        options.range.fps = rate;
    }
    if (clip && options.range.to - options.range.from > CLIP_WARNING_SECONDS)
        std::fprintf(stderr, "sablewind: a clip of %.0f s is long for a %s; clips are meant for a few seconds\n",
                     options.range.to - options.range.from, settings.kind == CONTAINER_GIF ? "GIF" : "WebP");

    const fs::path finalInFolder = final.has_parent_path() ? final : fs::path(".") / final;
    const std::string temporary = temporaryNameFor(finalInFolder);
    if (temporary.empty())
        return failExport("cannot write in the folder of '" + options.file + "': " + std::strerror(errno), "");
    FfmpegOutputs outputs;
    outputs.video = "file:" + temporary;
    ScratchFiles scratch;
    if (settings.kind == CONTAINER_GIF) {
        scratch.paths = {temporaryNameFor(fs::path(finalInFolder).replace_extension(".mkv")),
                         temporaryNameFor(fs::path(finalInFolder).replace_extension(".png"))};
        if (scratch.paths[0].empty() || scratch.paths[1].empty())
            return failExport("cannot write in the folder of '" + options.file + "': " + std::strerror(errno),
                              temporary);
        outputs.video = "file:" + scratch.paths[0];
        outputs.palette = "file:" + scratch.paths[1];
    }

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
        if (setup.passDescriptor < 0)
            return failExport(std::string("cannot pass the chapters to ffmpeg: ") + std::strerror(errno), temporary);
        outputs.chapters = true;
    }
    FfmpegMessages ffmpegSaid;
    ffmpegSaid.prepare(setup);
    std::string error;
    const bool started = ffmpeg.start(ffmpegArguments(options, settings, outputs, withMusic), setup, &error);
    if (setup.passDescriptor >= 0)
        close(setup.passDescriptor);
    if (!started)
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
    FramePipeline writer(1, sendFrame, settings.packing, settings.layout);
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
    // A GIF's second pass; the stop signals are still caught, so a stop here leaves nothing.
    if (exitStatus == 0 && settings.kind == CONTAINER_GIF && !stopSignalCaught() &&
        !runToEnd(gifPaletteArguments(outputs.video, outputs.palette, "file:" + temporary), &error) &&
        !stopSignalCaught())
        return failExport(error, temporary);
    if (const int signal = stopSignalCaught()) {
        failExport(std::string("export stopped by ") + stopSignalName(signal) + "; nothing was written to " +
                       quoteArgument(options.file.c_str()),
                   temporary);
        return stopSignalExitStatus(signal);
    }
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
