// The Windows half of Display: its window through DirectDraw.
//
// Display::open creates a hidden popup window, loads ddraw.dll at run time, takes the screen in
// exclusive full-screen mode at 640 × 480 (32, then 24, then 16 bits), builds a flipping
// primary surface with a back buffer and picks the RowConverter for the surface's pixel
// format. Display::present pumps the window's messages, converts the engine's pixels row by
// row into the locked back buffer at its pitch and flips; the flip waits for the retrace, which
// paces the loop. With --window the same pixels go into an off-screen surface in the desktop's
// format, stretched into a resizable window with the aspect kept (black bars), as the driver's
// blitter scales (no choice of filter).
//
// Keys, focus, Alt+Enter, Esc and closing the window are handled by Display::windowProc
// (window_messages.cpp) inside present's message pump. Alt+Enter rebuilds the display the
// other way round between two frames; Esc and closing come back from present as PRESENT_QUIT.
//
// The header keeps <windows.h> out of the code that includes it: handles and interfaces are
// only declared here.
#pragma once
#include "platform/shell/display.h"

struct HINSTANCE__;
struct IDirectDrawSurface;
struct IDirectDrawClipper;

struct Display::State {
    HINSTANCE__* ddrawModule = nullptr;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* backBuffer = nullptr;  // attached to primary (full screen) or off-screen (window)
    IDirectDrawClipper* clipper = nullptr;     // window only: keeps blits inside the client area
    HWND__* window = nullptr;
    bool windowed = false;
    bool screenSaverSaved = false;  // screenSaverWasActive holds the setting from before open
    int screenSaverWasActive = 0;
    bool fineTimerSet = false;                            // timeBeginPeriod(1) is ours to end
    DirectDrawCreateFunction standIn = nullptr;           // given to openWith, for the open it makes
    DirectDrawCreateFunction directDrawCreate = nullptr;  // what open used, for Alt+Enter
    bool quitRequested = false;                           // set by the window procedure, reported by present
    bool toggleRequested = false;                         // Alt+Enter seen by the window procedure
};
