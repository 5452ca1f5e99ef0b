// The presentation's one window onto the screen, through SDL2.
//
// Display::open takes the screen over at 640 × 480. Full screen, it first tries a real mode
// switch to 640 × 480 at 32, then 24, then 16 bits and converts straight into the window's
// surface. Where the system cannot switch modes, it covers the desktop and lets the renderer
// scale a streaming texture to fit, aspect kept with black bars. --window shows the same
// texture in a window of a whole multiple of 640 × 480. Either way the engine's pixels go
// through one RowConverter, chosen once from the surface's or texture's format, row by row
// at the destination's pitch.
//
// Display::present also handles the window's events (keys, focus, Esc and close), so the
// presentation ends from inside it: the music's tape stop, Display::close, exit status 0.
#pragma once
#include "core/row_converter.h"
#include "core/shell/display_options.h"

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

enum DisplayKind {
    DISPLAY_CLOSED,
    DISPLAY_EXCLUSIVE,  // full screen in a switched 640 × 480 mode, window surface
    DISPLAY_SCALED,     // full screen at the desktop's size, scaled texture
    DISPLAY_WINDOW,     // a window, texture scaled by a whole factor
};

struct Display {
    int width = 0;
    int height = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // scaled and windowed kinds
    SDL_Texture* texture = nullptr;    // scaled and windowed kinds
    RowConverter converter = nullptr;
    uint32_t pixelFormat = 0;          // SDL pixel format the converter writes
    DisplayKind kind = DISPLAY_CLOSED;
    bool videoStarted = false;         // SDL's video subsystem is ours to quit
    bool screenSaverWasEnabled = false;

    // True when the display is ready for present. On false, whatever was set up is given back.
    bool open(const char* title, int width, int height, const DisplayOptions& options = DisplayOptions());
    // Handles pending events, then converts and shows width × height packed pixels. Returns
    // false only when the surface or texture could not be locked (the frame is skipped).
    bool present(const uint32_t* pixels);
    // Gives the screen back: window destroyed, desktop mode restored, pointer and screen saver
    // as they were. Safe to call at any time, also twice.
    void close();
    void setTitle(const char* text);
};

extern Display display;

// The converter for an SDL pixel format (bit count = bytes per pixel × 8), or nullptr.
RowConverter rowConverterForFormat(uint32_t sdlPixelFormat);
