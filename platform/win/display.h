// The presentation's one window onto the screen on Windows, through DirectDraw.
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
#include "core/row_converter.h"
#include "platform/shell/display_options.h"
#include "platform/shell/present_result.h"

#include <cstdint>
#include <string>
#include <vector>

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
    bool screenSaverSaved = false;  // screenSaverWasActive holds the setting from before open
    int screenSaverWasActive = 0;
    std::string title;                                    // kept for rebuilding on Alt+Enter
    DisplayOptions options;                               // as given to open; windowed follows Alt+Enter
    DirectDrawCreateFunction directDrawCreate = nullptr;  // what open used, for Alt+Enter
    bool retraceWait = false;                             // present waits for the retrace by itself (the flip does)
    int refreshRate = 0;                                  // of the desktop's screen; 0 when unknown
    unsigned windowsOpened = 0;                           // grows with every window made, so Alt+Enter can be noticed
    bool quitRequested = false;                           // set by the window procedure, reported by present
    bool toggleRequested = false;                         // Alt+Enter seen by the window procedure

    // True when the display is ready for present. On false, whatever was set up stays as far as
    // it got (the caller ends the process; close gives it back).
    bool open(const char* title, int width, int height, const DisplayOptions& options = DisplayOptions());
    // open from the DirectDrawCreate call on, with the given function instead of ddraw.dll's.
    bool openWith(DirectDrawCreateFunction directDrawCreate, const char* title, int width, int height,
                  const DisplayOptions& options = DisplayOptions());
    // Pumps the window's messages, then converts and shows width × height packed pixels.
    PresentResult present(const uint32_t* pixels);
    // Exclusive full screen becomes a window and a window full screen. On failure the display
    // is rebuilt as it was; false when even that fails (the display is then closed).
    bool toggleFullScreen();
    // Gives the screen back: surfaces released, desktop mode restored, window destroyed,
    // ddraw.dll unloaded, screen saver setting as it was before open. Safe at any time, also twice.
    void close();
    void setTitle(const char* text);

    // Surfaces, DirectDraw (the desktop's mode restored) and the window, but not ddraw.dll or
    // the screen saver's setting: between the two halves of Alt+Enter, and the start of close.
    void releaseScreen();

    // The window procedure registered by open (window_messages.cpp).
    static intptr_t __stdcall windowProc(HWND__* window, unsigned message, uintptr_t wParam, intptr_t lParam);
};

extern Display display;

// The monitors Windows knows, one "N: name W×H" line each, the primary first (N = 0), N being
// what DisplayOptions::monitor takes.
std::vector<std::string> listDisplays();
