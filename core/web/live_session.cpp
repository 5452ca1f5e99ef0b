// The live session in a web browser: the same order as on the desktop (display, music,
// start-up, play), but the frame loop belongs to the browser: one pass per animation frame.
#include "core/shell/live_session.h"

#include "core/frame_clock.h"
#include "core/input_state.h"
#include "core/shell/display.h"
#include "core/shell/music_track.h"

#include <emscripten.h>

#include <cstdio>

int runLiveSession(const LiveSession& session)
{
    if (!display.open(session.title, session.width, session.height, session.displayOptions)) {
        std::fprintf(stderr, "sablewind: cannot open a %dx%d display (no <canvas id=\"screen\">)\n", session.width,
                     session.height);
        return 1;
    }
    musicTrack.open(session.musicPath);
    session.buildPresentation();

    musicTrack.play();
    inputState.seekPending = 0;
    frameClock.start();
    // Does not return: the browser calls runPass at its display's rate from here on.
    emscripten_set_main_loop(session.runPass, 0, 1);
    return 0;
}
