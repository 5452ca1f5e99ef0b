// The window procedure: what the window's messages mean to the presentation.
//
// Keys arrive as virtual-key codes and go through applyKeyPress, the table every platform
// shares; focus changes set InputState::appActive. Esc and closing the window end the
// presentation here: the music's tape stop first, then the screen given back, exit status 0.
// Every message the table knows returns 0, other keys included, so none reaches
// DefWindowProcA.
#include "core/win/display.h"

#include "core/input_state.h"
#include "core/shell/music_track.h"
#include "core/win/windows_api.h"

#include <cstdio>

namespace {

[[noreturn]] void quitPresentation()
{
    musicTrack.close();
    display.close();
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(0);
}

}  // namespace

LRESULT CALLBACK Display::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATEAPP:
        inputState.appActive = static_cast<int>(wParam);
        return 0;
    case WM_SETCURSOR:
        // No pointer over the picture; a window's frame keeps the usual one.
        if (display.windowed && LOWORD(lParam) != HTCLIENT)
            break;
        SetCursor(nullptr);
        return 0;
    case WM_KEYDOWN:
        // Auto-repeat arrives as further WM_KEYDOWN messages and counts as further presses.
        if (applyKeyPress(inputState, static_cast<int>(wParam)))
            quitPresentation();
        return 0;
    case WM_CLOSE:
        quitPresentation();
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
