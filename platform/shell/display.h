// The presentation's one window onto the screen, declared once for every platform: SDL2 on
// Linux (platform/linux), DirectDraw on Windows (platform/win), a canvas in a web page
// (platform/web). What every platform does the same way is written once in
// platform/shell/display.cpp: the exit hook, full screen and window swapped on Alt+Enter with
// the way back when the other way fails, skipping frames while the presentation is inactive,
// and a failed open giving everything back. Each platform's handles are its State, defined in
// its own folder, and its half is the few private functions below.
#pragma once
#include "core/row_converter.h"
#include "platform/shell/display_options.h"
#include "platform/shell/present_result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
struct HWND__;
struct IDirectDraw;
struct _GUID;
struct IUnknown;
// ddraw.dll's DirectDrawCreate (tests hand Display::openWith a stand-in).
using DirectDrawCreateFunction = long(__stdcall*)(_GUID* driver, IDirectDraw** directDraw, IUnknown* outer);
#endif

// What the window's events ask of the display beyond the input state.
enum DisplayRequest {
    DISPLAY_REQUEST_NONE,
    DISPLAY_REQUEST_QUIT,
    DISPLAY_REQUEST_TOGGLE,  // Alt+Enter: full screen becomes a window, a window full screen
};

class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    int width = 0;  // frame size given to open; present converts exactly height rows of width pixels
    int height = 0;
    RowConverter converter = nullptr;  // into the screen's format; none where the platform packs by itself
    std::string title;                 // kept for rebuilding the window on Alt+Enter
    DisplayOptions options;            // as given to open; windowed follows Alt+Enter
    bool retraceWait = false;          // present waits for the display's refresh by itself
    int refreshRate = 0;               // of the screen the window is on; 0 when unknown
    unsigned windowsOpened = 0;        // grows with every window made, so Alt+Enter can be noticed

    // True when the display is ready for present. On false the display is closed again, with
    // everything it had set up given back, and may be opened again.
    bool open(const char* title, int width, int height, const DisplayOptions& options = DisplayOptions());
    bool isOpen() const { return open_; }
    // Handles pending events, then converts and shows width × height packed pixels.
    PresentResult present(const uint32_t* pixels);
    // Full screen becomes a window and a window full screen, the picture kept. On failure the
    // display is rebuilt as it was; false when even that fails (the display is then closed).
    bool toggleFullScreen();
    // Gives the screen back: window destroyed, desktop mode restored, pointer and screen saver
    // as they were. Safe to call at any time, also twice.
    void close();
    void setTitle(const char* text);

#ifdef _WIN32
    // open with the given function instead of ddraw.dll's DirectDrawCreate.
    bool openWith(DirectDrawCreateFunction directDrawCreate, const char* title, int width, int height,
                  const DisplayOptions& options = DisplayOptions());
    // The window procedure registered by open (platform/win/window_messages.cpp).
    static intptr_t __stdcall windowProc(HWND__* window, unsigned message, uintptr_t wParam, intptr_t lParam);
#endif

    struct State;  // the platform's handles, in its own folder (platform/<os>/display_state.h)
    State& platform()
    {
        return *state_;
    }
    const State& platform() const
    {
        return *state_;
    }

private:
    // The platform's half, in platform/<os>/display.cpp.
    // What every screen needs, before the first one: the platform's video system or library,
    // and the desktop's settings that close puts back (the screen saver, switched off here).
    bool startPlatform();
    // Takes the screen the way the options ask. On false, closeScreen gives back what was made.
    bool openScreen(const DisplayOptions& wanted);
    // Gives back what openScreen made; safe when it made nothing.
    void closeScreen();
    // Gives back what startPlatform took and restores the desktop's settings; safe twice.
    void stopPlatform();
    // Handles the events waiting for the window; the first quit or switch stops the handling.
    DisplayRequest pumpEvents();
    // Waits a millisecond or so: the presentation is inactive.
    void sleepWhileInactive();
    // Converts and shows one frame; false when the screen could not take it just now.
    bool showFrame(const uint32_t* pixels);
    void showTitle(const char* text);

    // After every screen opened: counted, and active as a freshly opened screen is.
    void screenOpened();

    std::unique_ptr<State> state_;
    bool open_ = false;
};

extern Display display;

// The screens the platform knows, one "N: name W×H" line each, N being what
// DisplayOptions::monitor takes.
std::vector<std::string> listDisplays();
