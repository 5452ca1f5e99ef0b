// The live session in a web browser: the same order as on the desktop (display, music,
// start-up, play, and on Esc the tape stop before the screen goes), but the frame loop belongs
// to the browser: one pass per animation frame.
#include "platform/shell/live_session.h"

#include "core/demo_time.h"
#include "core/frame_clock.h"
#include "core/input_state.h"
#include "platform/shell/display.h"
#include "platform/shell/music_track.h"

#include <emscripten.h>

#include <cstdio>

namespace {

LiveFrame (*runPass)() = nullptr;

// One browser frame. Esc hands the whole tape stop to the audio output, then the screen goes
// black and the browser stops calling.
void runBrowserPass()
{
    const LiveFrame frame = runPass();
    display.setTitle(frame.title);
    if (display.present(frame.screen) == PRESENT_QUIT) {
        musicTrack.close();
        display.close();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

int runLiveSession(const LiveSession& session)
{
    if (!display.open(session.title, session.width, session.height, session.displayOptions)) {
        std::fprintf(stderr, "sablewind: cannot open a %dx%d display (no <canvas id=\"screen\">)\n", session.width,
                     session.height);
        return 1;
    }
    if (!musicTrack.open(session.musicPath)) {
        std::fprintf(stderr, "sablewind: Error(%u): Can't initialize device\n", musicTrack.deviceError());
        display.close();
        return 1;
    }
    if (!session.buildPresentation()) {
        musicTrack.close();
        display.close();
        return 1;
    }

    musicTrack.play();
    inputState.seekPending = 0;
    if (session.startSeconds > 0.0)
        demoTime = musicTrack.bytesToSeconds(musicTrack.seekTo(static_cast<float>(session.startSeconds)));
    frameClock.start();
    runPass = session.runPass;
    // Does not return: the browser calls the pass at its display's rate from here on.
    emscripten_set_main_loop(runBrowserPass, 0, 1);
    return 0;
}
