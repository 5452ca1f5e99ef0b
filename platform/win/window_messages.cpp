// The window procedure: what the window's messages mean to the presentation.
//
// Keys arrive as virtual-key codes and go through applyKeyPress, the table every platform
// shares; focus changes set InputState::appActive. Esc and closing the window only ask to quit
// (Display::present reports it and the live session ends the presentation); Alt+Enter asks
// present to switch between full screen and a window, which cannot be done from inside the
// window's own procedure. Every message the table knows returns 0, other keys included, so
// none reaches DefWindowProcA. Nor does the keyboard's way into the system menu: the system
// counts the Alt of a swallowed Alt+Enter as an Alt pressed alone, and its menu loop would hold
// the presentation still until the next key.
#include "platform/win/display_state.h"

#include "core/input_state.h"
#include "platform/win/windows_api.h"

namespace {

constexpr LPARAM ALT_HELD = LPARAM(1) << 29;  // a system key's context code
constexpr LPARAM WAS_DOWN = LPARAM(1) << 30;  // an auto-repeat, not a new press

}  // namespace

LRESULT CALLBACK Display::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATEAPP: inputState.appActive = static_cast<int>(wParam); return 0;
    case WM_SETCURSOR:
        // No pointer over the picture; a window's frame keeps the usual one.
        if (display.platform().windowed && LOWORD(lParam) != HTCLIENT)
            break;
        SetCursor(nullptr);
        return 0;
    case WM_KEYDOWN:
        // Auto-repeat arrives as further WM_KEYDOWN messages and counts as further presses.
        if (applyKeyPress(inputState, static_cast<int>(wParam)))
            display.platform().quitRequested = true;
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_RETURN && (lParam & ALT_HELD)) {
            // Held down, Alt+Enter would flip the screen back and forth with every repeat.
            if (!(lParam & WAS_DOWN))
                display.platform().toggleRequested = true;
            return 0;
        }
        break;  // Alt+F4 and the rest: the system's own meaning
    case WM_SYSCHAR:
        if (wParam == '\r')
            return 0;  // Alt+Enter's character: no beep
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU)
            return 0;
        break;  // Alt+F4's SC_CLOSE comes back as WM_CLOSE
    case WM_CLOSE: display.platform().quitRequested = true; return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
