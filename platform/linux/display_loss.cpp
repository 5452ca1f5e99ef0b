#include "platform/linux/display_loss.h"

#include "platform/shell/music_track.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Runs inside whichever Xlib call found the connection gone; it must not return, or Xlib
// calls exit itself.
int onConnectionLost(::Display*)
{
    endForLostDisplay();
}

}  // namespace

void handleDisplayLoss()
{
    // Process-wide in libX11, which SDL loads by the same name, so it covers SDL's connection.
    XSetIOErrorHandler(onConnectionLost);
}

bool displayConnectionLost(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    // SDL loads libwayland-client by itself; asked only where it is already loaded, so the
    // program has no link to it.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return false;
    using GetError = int (*)(decltype(info.info.wl.display));
    const auto getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
    const bool lost = getError && getError(info.info.wl.display) != 0;
    dlclose(library);
    return lost;
}

void endForLostDisplay()
{
    musicTrack.stopAtOnce();
    std::fprintf(stderr, "sablewind: the connection to the display was lost\n");
    std::fflush(stderr);
    // _exit: the exit hooks (SDL's and the display's) would use the dead connection.
    _exit(1);
}
