// The presentation's one window onto the screen, through SDL2.
//
// Display::open takes the screen over at 640 × 480. Full screen, it first tries a real mode
// switch to 640 × 480 at 32, then 24, then 16 bits and converts straight into the window's
// surface. Where the system cannot switch modes, it covers the desktop and lets the renderer
// scale a streaming texture to fit, aspect kept with black bars. --window shows the same
// texture in a resizable window, first of a whole multiple of 640 × 480; the picture follows
// the window's size with its aspect kept. The texture is drawn by OpenGL where a GPU runs it
// and by SDL's software renderer otherwise (platform/linux/renderer_choice.h). Either way the engine's pixels go through one
// RowConverter, chosen once from the surface's or texture's format, row by row at the
// destination's pitch. Where the software renderer would stretch by a whole factor (a window of
// a whole multiple of 640 × 480, sharp scaling, 32 bits), present enlarges straight into the
// window's surface instead: the same pixels for about half the time.
//
// Display::present also handles the window's events: keys and focus go to InputState, Alt+Enter
// rebuilds the window the other way (full screen or window) between two frames, and Esc or
// closing the window comes back as PRESENT_QUIT for the live session to act on.
#pragma once
#include "core/row_converter.h"
#include "platform/shell/display_options.h"
#include "platform/shell/present_result.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

enum DisplayKind {
    DISPLAY_CLOSED,
    DISPLAY_EXCLUSIVE,  // full screen in a switched 640 × 480 mode, window surface
    DISPLAY_SCALED,     // full screen at the desktop's size, scaled texture
    DISPLAY_WINDOW,     // a resizable window, texture scaled to fit with its aspect kept
};

struct Display {
    int width = 0;
    int height = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // scaled and windowed kinds
    SDL_Texture* texture = nullptr;    // scaled and windowed kinds
    bool softwareRenderer = false;     // SDL's software renderer: no GPU to scale with
    RowConverter converter = nullptr;
    uint32_t pixelFormat = 0;  // SDL pixel format the converter writes
    DisplayKind kind = DISPLAY_CLOSED;
    bool videoStarted = false;  // SDL's video subsystem is ours to quit
    bool screenSaverWasEnabled = false;
    std::string title;           // kept for rebuilding the window on Alt+Enter
    DisplayOptions options;      // as given to open; windowed follows Alt+Enter
    bool retraceWait = false;    // present waits for the display's refresh by itself
    int refreshRate = 0;         // of the screen the window is on; 0 when unknown
    unsigned windowsOpened = 0;  // grows with every window made, so Alt+Enter can be noticed
    // One converted row, for enlarging by a whole factor straight into the window's surface.
    std::vector<uint32_t> enlargementRow;

    // True when the display is ready for present. On false, whatever was set up is given back.
    bool open(const char* title, int width, int height, const DisplayOptions& options = DisplayOptions());
    // Handles pending events, then converts and shows width × height packed pixels.
    PresentResult present(const uint32_t* pixels);
    // Full screen becomes a window and a window full screen, the picture kept. On failure the
    // display is rebuilt as it was; false when even that fails (the display is then closed).
    bool toggleFullScreen();
    // Gives the screen back: window destroyed, desktop mode restored, pointer and screen saver
    // as they were. Safe to call at any time, also twice.
    void close();
    void setTitle(const char* text);
};

extern Display display;

// The converter for an SDL pixel format (bit count = bytes per pixel × 8), or nullptr.
RowConverter rowConverterForFormat(uint32_t sdlPixelFormat);

// The displays SDL finds, one "N: name W×H" line each, N being what DisplayOptions::monitor
// takes. Starts SDL's video for the count when it is not running and stops it again; empty
// when video cannot start.
std::vector<std::string> listDisplays();
