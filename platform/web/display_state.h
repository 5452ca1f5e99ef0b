// The web half of Display: a <canvas id="screen"> on the page.
//
// Display::open sizes the canvas to 640 × 480; the page's style scales it to fit the window,
// aspect kept and pixels sharp. Display::present first applies the keys the page has passed
// in since the last frame (web_key_down), then copies the frame into the canvas as R, G, B, A
// bytes. Esc comes back from present as PRESENT_QUIT, as on the desktop; the live session then
// stops the music like a tape, shows the black "ended" screen and stops the browser's loop.
#pragma once
#include "platform/shell/display.h"

#include <cstdint>
#include <vector>

struct Display::State {
    bool canvasOpen = false;
    std::vector<uint32_t> canvasPixels;  // one frame as the canvas takes it (R, G, B, A bytes)
};

// Packed 0x00RRGGBB pixels to the canvas's R, G, B, A bytes, alpha opaque.
void packRowCanvas(const uint32_t* source, uint32_t* destination, int count);
