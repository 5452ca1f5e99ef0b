// The live presentation's start, frame loop and shutdown around the display and the music.
//
// The shell owns the order of things, once for Linux, Windows and the web page: the
// presentation's own start-up begins on a thread of its own while the display opens (the
// program ends with status 1 when it cannot) and then the music (without a sound device it
// plays silent). A start time outside the music ends it with status 2. Once start-up has
// finished (status 1 when it refused the data) the music starts, pending seeks are dropped, a
// start time is sought as a seek key would, the frame clock starts, and passes run, each
// presented, until present reports that the user asked to quit. Then the music's tape stop, the
// screen given back, status 0. What one pass draws is the presentation's business, so it comes
// in as a function that reads the time from musicTrack and returns the screen and the title to
// show. How the passes are run is the platform's (platform/shell/frame_loop.h): paced to the
// refresh in a loop on the desktop, one per animation frame in a browser, where start-up also
// runs on the page's one thread once the display and the music are open.
#pragma once
#include "platform/shell/display_options.h"

#include <cstdint>

struct LiveFrame {
    const uint32_t* screen;  // width × height packed pixels
    const char* title;       // the window's text for this frame
};

struct LiveSession {
    const char* title;
    int width;
    int height;
    const char* musicPath;
    DisplayOptions displayOptions;
    double startSeconds;          // where play starts: 0, or a time inside the music
    double audioDelaySeconds;     // MusicTrack::setExtraDelay
    bool (*buildPresentation)();  // start-up; false (after its own one-line message) on bad data
    LiveFrame (*runPass)();       // one frame
};

// The process's exit status: 0 after the user quits, 1 when the display or the sound device
// cannot be opened or start-up refused the data, 2 when startSeconds lies outside the music.
int runLiveSession(const LiveSession& session);
