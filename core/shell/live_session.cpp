/*
 * Opens the display and music, builds the presentation, then repeats its passes without a loop
 * exit.
 */
#include "core/shell/live_session.h"

#include "core/frame_clock.h"
#include "core/input_state.h"
#include "core/shell/display.h"
#include "core/shell/music_track.h"

#include <cstdio>

int runLiveSession(const LiveSession& session)
{
    if (!display.open(session.title, session.width, session.height, session.displayOptions)) {
        std::fprintf(stderr, "sablewind: cannot open a %dx%d display\n", session.width, session.height);
        return 1;
    }
    musicTrack.open(session.musicPath);
    session.buildPresentation();

    musicTrack.play();
    // Cleared after the build, so a seek left pending during start-up cannot reach the first pass.
    inputState.seekPending = 0;
    frameClock.start();
    for (;;)
        session.runPass();
}
