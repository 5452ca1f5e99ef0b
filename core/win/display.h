// The presentation's one window onto the screen on Windows, through DirectDraw.
//
// Display::open creates a hidden popup window, loads ddraw.dll at run time, takes the screen in
// exclusive full-screen mode at 640 × 480 (32, then 24, then 16 bits), builds a flipping
// primary surface with a back buffer and picks the RowConverter for the surface's pixel
// format. Display::present pumps the window's messages, converts the engine's pixels row by
// row into the locked back buffer at its pitch and flips. With --window the same pixels go into
// an off-screen surface in the desktop's format, blitted into a normal window.
//
// Keys, focus, Esc and closing the window are handled by Display::windowProc
// (window_messages.cpp) inside present's message pump, so the presentation ends from there:
// the music's tape stop, Display::close, exit status 0.
//
// The header keeps <windows.h> out of the code that includes it: handles and interfaces are
// only declared here.
#pragma once
#include "core/row_converter.h"
#include "core/shell/display_options.h"

#include <cstdint>

struct HWND__;
struct HINSTANCE__;
struct IDirectDraw;
struct IDirectDrawSurface;
struct IDirectDrawClipper;
struct _GUID;
struct IUnknown;

// ddraw.dll's DirectDrawCreate (tests hand Display::openWith a stand-in).
using DirectDrawCreateFunction = long(__stdcall*)(_GUID* driver, IDirectDraw** directDraw, IUnknown* outer);

struct Display {
    int width = 0;
    int height = 0;
    HINSTANCE__* ddrawModule = nullptr;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* backBuffer = nullptr;  // attached to primary (full screen) or off-screen (window)
    IDirectDrawClipper* clipper = nullptr;     // window only: keeps blits inside the client area
    HWND__* window = nullptr;
    RowConverter converter = nullptr;
    bool windowed = false;
    bool screenSaverSaved = false;   // screenSaverWasActive holds the setting from before open
    int screenSaverWasActive = 0;

    // True when the display is ready for present. On false, whatever was set up stays as far as
    // it got (the caller ends the process; close gives it back).
    bool open(const char* title, int width, int height, const DisplayOptions& options = DisplayOptions());
    // open from the DirectDrawCreate call on, with the given function instead of ddraw.dll's.
    bool openWith(DirectDrawCreateFunction directDrawCreate, const char* title, int width, int height,
                  const DisplayOptions& options = DisplayOptions());
    // Pumps the window's messages, then converts and shows width × height packed pixels.
    // Returns false only when the back buffer could not be locked (the frame is skipped).
    bool present(const uint32_t* pixels);
    // Gives the screen back: surfaces released, desktop mode restored, window destroyed,
    // ddraw.dll unloaded, screen saver setting as it was before open. Safe at any time, also twice.
    void close();
    void setTitle(const char* text);

    // The window procedure registered by open (window_messages.cpp).
    static intptr_t __stdcall windowProc(HWND__* window, unsigned message, uintptr_t wParam, intptr_t lParam);
};

extern Display display;
