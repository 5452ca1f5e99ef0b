// Matching what a screen shows with the frames the presentation captures offline: the time a
// screenshot shows is read off the picture itself.
#pragma once
#include "image/image.h"
#include "tests/platform/x_session.h"

#include <string>
#include <vector>

// Mean difference per channel between a screen and a captured 640 × 480 frame, block by block
// over 16 × 16 frame pixels, so a scene that has moved on a little still matches itself and not
// another scene. The screen may show the frame scaled, aspect kept and centred (a desktop larger
// than 640 × 480): each frame pixel is compared with the screen pixel at its centre.
double differenceFromFrame(const Screenshot& screen, const Image& frame);

// The frames of a capture folder, each with its time.
struct CapturedFrames {
    std::vector<Image> frames;
    std::vector<double> times;
};

// Reads the frames --capture FOLDER --fps fps --from from --to to wrote.
bool readCapturedFrames(const std::string& folder, double from, double to, int fps, CapturedFrames& out,
                        std::string* reason);

// The time of the captured frame within [from, to] that the screen is closest to, and how close.
struct ShownTime {
    double seconds = -1.0;
    double difference = 1e9;
};

ShownTime shownTime(const Screenshot& screen, const CapturedFrames& captured, double from, double to);

// The share of the screen in fog-tinted sand: the fog mixes the far dunes with the sky's blue
// (0x2B3557), so their blue rises above a quarter of their red, where the sand's own stays under
// a fifth of it even on the lit ridges. The sky (red under 60), the black ridge lines and the
// near sand do not count.
double foggedSandShare(const Screenshot& screen);
