// The one line for memory running out: "sablewind: not enough memory to <doing>". Several
// threads may run out at once (start-up's loader and the music's decoder); only the first says
// it.
#pragma once

void sayOutOfMemory(const char* doing);
