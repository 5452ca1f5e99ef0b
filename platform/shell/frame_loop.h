// How the live session's passes are run, the one thing about the session that differs between
// the desktop and the browser. On Linux and Windows (platform/desktop/frame_loop.cpp) the
// passes run in a loop paced to the display's refresh; in a web page
// (platform/web/frame_loop.cpp) the browser calls one pass per animation frame.
#pragma once

// One pass of the live session: true while the session goes on, false once it has ended, with
// the process's exit status in *status.
using LivePass = bool (*)(int* status);

// Runs passes until one ends the session and returns its status. paced: wait for the next
// refresh after each frame where the display does not wait by itself. In a browser it does not
// return: the browser owns the loop from here on, and a pass's status ends the program.
int runFrameLoop(LivePass pass, bool paced);
