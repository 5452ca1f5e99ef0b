// The Linux half of Display: its window through SDL2.
//
// Display::open takes the screen over at 640 × 480. Full screen, it first tries a real mode
// switch to 640 × 480 at 32, then 24, then 16 bits and converts straight into the window's
// surface. Where the system cannot switch modes, it covers the desktop and lets the renderer
// scale a streaming texture to fit, aspect kept with black bars. --window shows the same
// texture in a resizable window, first of a whole multiple of 640 × 480; the picture follows
// the window's size with its aspect kept. The texture is drawn by OpenGL where a GPU runs it
// and by SDL's software renderer otherwise (platform/linux/renderer_choice.h). Either way the
// engine's pixels go through one RowConverter, chosen once from the surface's or texture's
// format, row by row at the destination's pitch. Where the software renderer would stretch by a
// whole factor (a window of a whole multiple of 640 × 480, sharp scaling, 32 bits), present
// enlarges straight into the window's surface instead: the same pixels for about half the time.
//
// Display::present also handles the window's events: keys and focus go to InputState, Alt+Enter
// rebuilds the window the other way (full screen or window) between two frames, and Esc or
// closing the window comes back as PRESENT_QUIT for the live session to act on.
#pragma once
#include "core/row_converter.h"
#include "platform/shell/display.h"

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

struct Display::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // scaled and windowed kinds
    SDL_Texture* texture = nullptr;    // scaled and windowed kinds
    bool softwareRenderer = false;     // SDL's software renderer: no GPU to scale with
    uint32_t pixelFormat = 0;          // SDL pixel format the converter writes
    DisplayKind kind = DISPLAY_CLOSED;
    bool videoStarted = false;      // SDL's video subsystem is ours to quit
    bool screenSaverSaved = false;  // screenSaverWasEnabled holds the setting from before open
    bool screenSaverWasEnabled = false;
    // One converted row, for enlarging by a whole factor straight into the window's surface.
    std::vector<uint32_t> enlargementRow;
};

// The converter for an SDL pixel format (bit count = bytes per pixel × 8), or nullptr.
RowConverter rowConverterForFormat(uint32_t sdlPixelFormat);
