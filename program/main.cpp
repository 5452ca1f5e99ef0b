// Sablewind: the presentation's entry point.
#include "core/demo_time.h"
#include "core/input_state.h"
#include "music/music_spectrum.h"
#include "core/offline_clock.h"
#include "core/out_of_memory.h"
#include "platform/shell/display.h"
#include "platform/shell/live_session.h"
#include "platform/shell/music_track.h"
#include "scenes/asset_manifest.h"
#include "program/capture.h"
#include "program/build_settings.h"
#include "program/command_line.h"
#include "program/data_location.h"
#include "program/frame_digest.h"
#include "program/frame_loop.h"
#include "scenes/frame_sets.h"
#include "program/output_target.h"
#include "program/presentation.h"
#include "program/scene_chapters.h"
#include "program/video_export.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <vector>

// What the program is doing, for the one line that says memory ran out.
static const char* memoryUse = "start";

// One live pass: the time from the music (or a seek), then the frame and its title.
static LiveFrame runLivePass()
{
    demoTime = readDemoTime(musicTrack, inputState, demoTime);
    drawFrame(demoTime, musicTrack, frameLoop);
    return LiveFrame{screenSet.canvas.pixels, frameLoop.title};
}

// A usage error found only once the system is asked: one line, as the parser's are.
static int usageError(const std::string& message)
{
    std::fprintf(stderr, "sablewind: %s\n%s\n", message.c_str(), USAGE_HINT);
    return 2;
}

// Offline frames see the spectrum of the music file; without one it stays silent.
static void attachSpectrum(OfflineClock& clock)
{
    std::string reason;
    const std::string music = dataFile(MUSIC_PATH);
    if (attachMusicSpectrum(clock, music.c_str(), &reason) != MusicLoad::LOADED)
        std::fprintf(stderr, "sablewind: %s: %s; the presentation plays silent on the wall clock\n", music.c_str(),
                     reason.c_str());
}

// The offline modes: each renders the span of the command line, once the presentation is built
// and the clock has the music's spectrum.
static OfflineRange rangeOf(const CommandLine& options)
{
    return OfflineRange{options.fps, options.from, options.to};
}

static int captureFrames(const CommandLine& options, OfflineClock& clock)
{
    return runCapture(options.target, rangeOf(options), clock, layoutForSize(options.size));
}

static int printDigests(const CommandLine& options, OfflineClock& clock)
{
    return runDigest(rangeOf(options), clock);
}

static int exportVideo(const CommandLine& options, OfflineClock& clock)
{
    VideoExportOptions video;
    video.file = options.target;
    video.range = rangeOf(options);
    video.size = options.size;
    video.force = options.force;
    video.musicPath = dataFile(MUSIC_PATH);
    return runVideoExport(video, clock);
}

struct OfflineMode {
    RunMode mode;
    int (*run)(const CommandLine& options, OfflineClock& clock);
};

static const OfflineMode OFFLINE_MODES[] = {
    {RUN_CAPTURE, captureFrames},
    {RUN_DIGEST, printDigests},
    {RUN_VIDEO, exportVideo},
};

static int runOffline(const CommandLine& options, const OfflineMode& mode)
{
#ifdef SIGXFSZ
    // A file-size limit then fails the write (EFBIG), which is told like a full disk, instead of
    // killing the process mid-file. ffmpeg inherits it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    memoryUse = "load the presentation";
    if (!buildPresentation())
        return 1;
    memoryUse = "render the frames";
    OfflineClock clock;
    attachSpectrum(clock);
    return mode.run(options, clock);
}

static int runLive(const CommandLine& options)
{
    memoryUse = "load the presentation";
    if (options.monitorGiven) {
        // Counting displays needs the video system running, so this waits until here.
        const std::vector<std::string> displays = listDisplays();
        if (options.monitor >= static_cast<int>(displays.size())) {
            std::string found;
            for (const std::string& name : displays)
                found += (found.empty() ? "" : ", ") + name;
            return usageError("--display " + std::to_string(options.monitor) + ": no such display (found " +
                              (found.empty() ? std::string("none") : found) + ")");
        }
    }
    const std::string musicPath = dataFile(MUSIC_PATH);
    LiveSession session{};
    session.title = "Sablewind v5.3 [Demo] / quenmarle";
    session.width = SCREEN_WIDTH;
    session.height = SCREEN_HEIGHT;
    session.musicPath = musicPath.c_str();
    session.displayOptions.windowed = options.windowed;
    session.displayOptions.bits = options.displayBits;
    session.displayOptions.monitor = options.monitor;
    session.displayOptions.smooth = options.smooth;
    session.displayOptions.vsync = options.vsync;
    session.startSeconds = options.startSeconds;
    session.audioDelaySeconds = options.audioDelayMs / 1000.0;
    session.buildPresentation = buildPresentation;
    session.runPass = runLivePass;
    return runLiveSession(session);
}

// The runs that need neither the data nor a destination: help, version and the chapters.
// -1 when the command line asks for another run.
static int runWithoutData(const CommandLine& options)
{
    if (options.mode == RUN_HELP) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("sablewind %s\n", PROGRAM_VERSION);
        return 0;
    }
    if (options.mode != RUN_CHAPTERS)
        return -1;
    const std::string lines = chapterLines(chaptersForSpan(options.from, options.to));
    if (std::fputs(lines.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "sablewind: cannot write the chapters to standard output\n");
        return 1;
    }
    return 0;
}

static int runProgram(int argc, char** argv)
{
    CommandLine options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, &error))
        return usageError(error);
    const int status = runWithoutData(options);
    if (status >= 0)
        return status;
    // A destination that cannot be written is found before the data loads, not after.
    std::string targetProblem;
    if (!checkOutputTarget(options, &targetProblem)) {
        std::fprintf(stderr, "sablewind: %s: %s\n", quoteArgument(options.target.c_str()).c_str(),
                     targetProblem.c_str());
        return 1;
    }
    // The data is found before anything is opened, wherever the program was started from.
    std::string dataFolder;
    const DataSearch search{options.dataFolder, executableFolder(), INSTALLED_DATA_FOLDER};
    if (!chooseDataFolder(search, dataFolder, &error)) {
        std::fprintf(stderr, "sablewind: %s\n", error.c_str());
        return 1;
    }
    setDataFolder(dataFolder);
    for (const OfflineMode& mode : OFFLINE_MODES)
        if (mode.mode == options.mode)
            return runOffline(options, mode);
    return runLive(options);
}

int main(int argc, char** argv)
{
    try {
        return runProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        sayOutOfMemory(memoryUse);
    } catch (const std::system_error& error) {
        // A thread's stack is memory too: a thread that cannot start is memory running out.
        if (error.code() == std::errc::resource_unavailable_try_again)
            sayOutOfMemory(memoryUse);
        else
            std::fprintf(stderr, "sablewind: cannot %s: %s\n", memoryUse, error.what());
    }
    return 1;
}
