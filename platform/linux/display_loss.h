// The display server going away under the live program (it crashed, the session ended, a remote
// link dropped). Xlib's own answer is its "XIO: fatal IO error" text and exit(), and exit runs
// hooks that talk to the dead connection again, which can spin for good. SDL's Wayland driver
// answers with a quit event, as if the window had been closed. Either way instead: the sound
// stops, one line of ours, status 1, and no exit hook runs.
#pragma once

struct SDL_Window;

// Takes over Xlib's fatal I/O error handling for the rest of the process (again, when called
// again). Harmless when SDL uses another video driver.
void handleDisplayLoss();

// True when the window's connection to a Wayland compositor has failed. False under X11, whose
// loss never gets this far, and for a window SDL knows nothing of.
bool displayConnectionLost(SDL_Window* window);

// The sound stopped at once, the one line, status 1.
[[noreturn]] void endForLostDisplay();
