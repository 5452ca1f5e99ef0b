#include "platform/linux/display_loss.h"

#include "platform/shell/music_track.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Runs inside whichever Xlib call found the connection gone; it must not return, or Xlib
// calls exit itself.
int onConnectionLost(::Display*)
{
    musicTrack.stopAtOnce();
    std::fprintf(stderr, "sablewind: the connection to the display was lost\n");
    std::fflush(stderr);
    // _exit: the exit hooks (SDL's and the display's) would use the dead connection.
    _exit(1);
}

}  // namespace

void handleDisplayLoss()
{
    // Process-wide in libX11, which SDL loads by the same name, so it covers SDL's connection.
    XSetIOErrorHandler(onConnectionLost);
}
