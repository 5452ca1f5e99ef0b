// How the live display is asked to take the screen, the same on every platform: full screen
// or a window, on which monitor, the colour depths it may try, and how frames are paced.
#pragma once

struct DisplayOptions {
    bool windowed = false;
    // 16, 24 or 32 to allow only that depth; 0 for 32, then 24, then 16. The Windows window
    // takes the desktop's depth whatever this says.
    int bits = 0;
    int monitor = 0;      // full screen on this display; 0 is the one the desktop calls primary
    bool smooth = false;  // scaled pictures filtered linearly instead of nearest-neighbour
    bool vsync = true;    // one frame per refresh; false: present as fast as the loop runs
};
