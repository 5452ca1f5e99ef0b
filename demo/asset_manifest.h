// The presentation's data files and the sizes their uses need.
//
// One table serves both sides: the generators in tools/ write every file at a size that fits,
// and start-up checks every loaded picture against it, so a replaced picture of the wrong size
// stops the program with a clear message instead of a crash or a corrupted frame later.
#pragma once
#include <string>
#include <vector>

struct ImageRequirement {
    const char* path;     // relative to the run folder, as start-up loads it
    int minWidth, maxWidth;    // inclusive bounds; equal for an exact size
    int minHeight, maxHeight;
    bool needsAlpha;      // a use reads the top byte as alpha
    const char* reason;   // which use fixes the size
};

// Every picture start-up loads (each path once).
const std::vector<ImageRequirement>& imageRequirements();

// Every model file start-up loads, and the music.
const std::vector<const char*>& modelPaths();
extern const char* const MUSIC_PATH;  // "tolmefixed.ogg"

// The requirement for a path, or nullptr when the table has none.
const ImageRequirement* findImageRequirement(const std::string& path);

// True when width × height satisfies the requirement; otherwise false with a one-line message
// naming the file, the size found and the size needed.
bool checkImageSize(const ImageRequirement& need, int width, int height, std::string* message);
