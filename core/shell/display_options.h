// How the live display is asked to take the screen, the same on every platform: full screen
// or a window, and the colour depths it may try.
#pragma once

struct DisplayOptions {
    bool windowed = false;
    // 16, 24 or 32 to allow only that depth; 0 for 32, then 24, then 16. The Windows window
    // takes the desktop's depth whatever this says.
    int bits = 0;
};
