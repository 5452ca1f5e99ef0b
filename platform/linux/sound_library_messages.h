// Keeps the sound libraries' own messages off the terminal: ALSA prints a line for every card
// and configuration it tries, which on a machine without sound is ten lines before SDL says
// anything. What went wrong reaches the user in our one line, from SDL's error text.
#pragma once

// Quiets ALSA's error output for the rest of the process; later calls do nothing.
void quietSoundLibraries();
