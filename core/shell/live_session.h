// The live presentation's start and frame loop around the display and the music.
//
// The shell owns the order of things: the display first (the program ends with status 1 when
// it cannot open), then the music, then the presentation's own start-up, then the music starts,
// pending seeks are dropped, the frame clock starts, and passes run until Esc or closing the
// window ends the process from inside Display::present. What one pass draws is the
// presentation's business, so it comes in as a function; it reads the time from musicTrack and
// hands its screen to display.present.
#pragma once
#include "core/shell/display_options.h"

struct LiveSession {
    const char* title;
    int width;
    int height;
    const char* musicPath;
    DisplayOptions displayOptions;
    void (*buildPresentation)();  // start-up, after the display and the music are open
    void (*runPass)();            // one frame
};

// Does not return once the display is open; returns 1 when it cannot be opened.
int runLiveSession(const LiveSession& session);
