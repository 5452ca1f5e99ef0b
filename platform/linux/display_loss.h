// The X server going away under the live program (it crashed, the session ended, a remote
// link dropped). Xlib's own answer is its "XIO: fatal IO error" text and exit(), and exit runs
// hooks that talk to the dead connection again, which can spin for good. Instead: the sound
// stops, one line of ours, status 1, and no exit hook runs.
#pragma once

// Takes over Xlib's fatal I/O error handling for the rest of the process (again, when called
// again). Harmless when SDL uses another video driver.
void handleDisplayLoss();
