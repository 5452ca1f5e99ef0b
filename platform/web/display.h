// The presentation's screen in a web browser: a <canvas id="screen"> on the page.
//
// Display::open sizes the canvas to 640 × 480; the page's style scales it to fit the window,
// aspect kept and pixels sharp. Display::present first applies the keys the page has passed
// in since the last frame (web_key_down), then copies the frame into the canvas as R, G, B, A
// bytes. Esc comes back from present as PRESENT_QUIT, as on the desktop; the live session then
// stops the music like a tape, shows the black "ended" screen and stops the browser's loop.
#pragma once
#include "platform/shell/display_options.h"
#include "platform/shell/present_result.h"

#include <cstdint>
#include <string>
#include <vector>

struct Display {
    int width = 0;
    int height = 0;
    bool opened = false;
    std::vector<uint32_t> canvasPixels;  // one frame as the canvas takes it (R, G, B, A bytes)

    bool open(const char* title, int width, int height, const DisplayOptions& options = DisplayOptions());
    PresentResult present(const uint32_t* pixels);
    // Leaves the canvas black and tells the page the presentation has ended.
    void close();
    // The frame loop's line (frame rate and time), shown under the canvas.
    void setTitle(const char* text);
};

extern Display display;

// The page has one screen: the browser decides where it is shown.
std::vector<std::string> listDisplays();

// Packed 0x00RRGGBB pixels to the canvas's R, G, B, A bytes, alpha opaque.
void packRowCanvas(const uint32_t* source, uint32_t* destination, int count);
