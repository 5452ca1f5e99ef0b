// What one Display::present did, the same on every platform. The user's wish to quit comes back
// here rather than ending the process inside the display, so the live session can stop the
// music and give the screen back in one order everywhere.
#pragma once

enum PresentResult {
    PRESENT_SHOWN,    // the frame is on its way to the screen
    PRESENT_SKIPPED,  // nothing drawn: the application is inactive, or the surface could not be locked
    PRESENT_QUIT,     // Esc, closing the window or an interrupt: the frame was not drawn
};
