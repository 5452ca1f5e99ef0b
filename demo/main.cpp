// Sablewind: the presentation's entry point.
#include "core/demo_time.h"
#include "core/input_state.h"
#include "core/music_spectrum.h"
#include "core/offline_clock.h"
#include "core/shell/display.h"
#include "core/shell/live_session.h"
#include "core/shell/music_track.h"
#include "demo/asset_manifest.h"
#include "demo/capture.h"
#include "demo/command_line.h"
#include "demo/frame_digest.h"
#include "demo/frame_loop.h"
#include "demo/frame_sets.h"
#include "demo/presentation.h"
#include "demo/video_export.h"

#include <cstdio>
#include <string>

// One live pass: the time from the music (or a seek), the frame, the title, the screen.
static void runLivePass()
{
    // On the way in demoTime still holds the previous pass's time, which a relative seek starts
    // from.
    demoTime = readDemoTime(musicTrack, inputState, demoTime);
    drawFrame(demoTime, musicTrack, frameLoop);
    // Title and pixels are both filled in by drawFrame, so they are handed on only after it.
    display.setTitle(frameLoop.title);
    display.present(screenSet.canvas.pixels);
}

// Offline frames see the spectrum of the music file; without one it stays silent.
static void attachSpectrum(OfflineClock& clock)
{
    std::string reason;
    // Only UNREADABLE gets a message; any other result passes silently, and the run goes on in
    // either case.
    if (attachMusicSpectrum(clock, MUSIC_PATH, &reason) == MusicLoad::UNREADABLE)
        std::fprintf(stderr, "sablewind: %s: %s; the spectrum stays silent\n", MUSIC_PATH, reason.c_str());
}

int main(int argc, char** argv)
{
    CommandLine options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, &error)) {
        std::fprintf(stderr, "sablewind: %s\n%s", error.c_str(), USAGE_TEXT);
        // Status 2 sets a bad command line apart from a failed run, which gives 1.
        return 2;
    }
    // Answered before any data is loaded, so help works without the data files.
    if (options.mode == RUN_HELP) {
        std::fputs(USAGE_TEXT, stdout);
        return 0;
    }
    if (options.mode == RUN_CAPTURE) {
        // A refused data file ends the process here, before runCapture creates its folder.
        buildPresentation();
        OfflineClock clock;
        attachSpectrum(clock);
        OfflineRange range{options.fps, options.from, options.to};
        return runCapture(options.target, range, clock);
    }
    if (options.mode == RUN_DIGEST) {
        buildPresentation();
        OfflineClock clock;
        // Attached before rendering starts, because the timeline fetches a spectrum on every
        // frame.
        attachSpectrum(clock);
        return runDigest(OfflineRange{options.fps, options.from, options.to}, clock);
    }
    // This mode is tested in every build, so one without the export ends with a message instead of
    // falling through to the live session.
    if (options.mode == RUN_VIDEO) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
        // The export drives ffmpeg through POSIX pipes; Windows and web builds leave it out.
        std::fprintf(stderr, "sablewind: --video is not available in this build (use --capture)\n");
        return 1;
#else
        buildPresentation();
        OfflineClock clock;
        attachSpectrum(clock);
        VideoExportOptions video;
        video.file = options.target;
        video.range = OfflineRange{options.fps, options.from, options.to};
        video.force = options.force;
        // The music file serves twice: the clock takes the spectrum from it, and the export adds
        // its sound to the video.
        video.musicPath = MUSIC_PATH;
        return runVideoExport(video, clock);
#endif
    }
    LiveSession session{};
    session.title = "Sablewind v5.3 [Demo] / quenmarle";
    session.width = SCREEN_WIDTH;
    session.height = SCREEN_HEIGHT;
    session.musicPath = MUSIC_PATH;
    session.displayOptions.windowed = options.windowed;
    session.displayOptions.bits = options.displayBits;
    // Handed over instead of called here, because in a live run the data is built after the
    // display and the music are open.
    session.buildPresentation = buildPresentation;
    session.runPass = runLivePass;
    return runLiveSession(session);
}
