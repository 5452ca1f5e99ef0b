// Start-up: builds every image set, the distortion grid, the 3D objects, the text lines and
// the star table, in their fixed order, after the display and the music are open.
#pragma once

// Sets up screenSet and everything the timeline draws with. Any missing or malformed data file
// ends the process with status 1 after one line on stderr naming it.
void buildPresentation();
