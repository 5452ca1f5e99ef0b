// Start-up: builds every image set, the distortion grid, the 3D objects, the text lines and
// the star table, in their fixed order. The live shell runs it while the display and the music
// open.
#pragma once

// Sets up screenSet and everything the timeline draws with, reading the files on every core.
// At the first missing or malformed data file (first in the fixed order, whichever core read
// it) it prints one line on stderr naming it and returns false; the program then ends with
// status 1.
bool buildPresentation();
