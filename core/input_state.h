// What the keyboard has asked of the presentation since the last frame.
//
// Written only by the platform's event handling (inside Display::present), read by the frame
// loop (seek requests) and the voxel landscape (heading and fog). Keys arrive as Windows
// virtual-key codes so every platform layer feeds the same table.
#pragma once
#include <cstdint>

struct InputState {
    int appActive = 0;     // non-zero while the presentation has the focus
    int seekPending = 0;   // 1: seek by seekSeconds on the next pass
    int seekSeconds = 0;   // offset of the last seek key pressed
    int8_t turnSteps = 0;  // Left −1, Right +1, wrapping within 8 bits
    int fogToggle = -1;    // +1: fog on in the dune landscape
};

extern InputState inputState;

enum VirtualKey {
    KEY_ESCAPE = 27,
    KEY_LEFT = 37,
    KEY_RIGHT = 39,
    KEY_DIGIT_1 = 49,
    KEY_F5 = 116,
};

// Applies one key press (auto-repeat counts as a press). Returns true when the key asks the
// presentation to quit (Esc); every other key, known or not, returns false.
bool applyKeyPress(InputState& input, int virtualKey);
