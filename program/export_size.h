// The frame size of an exported video or capture (--size WxH, 1080p, 2160p) and where the
// 320 × 200 picture sits in it.
//
// Outside the screen's own 640 × 480, the picture is scaled by the largest whole factor that
// fits, so every picture pixel becomes an exact k × k square, and centred on black. 640 × 480
// itself is the screen as the presentation shows it, the frames --digest hashes.
#pragma once
#include <string>

struct ExportSize {
    int width = 0;
    int height = 0;
};

// Where the picture goes in a frame of width × height.
struct FrameLayout {
    int width = 0;
    int height = 0;
    int scale = 0;               // picture pixels become scale × scale squares
    int left = 0;                // black columns before the picture
    int top = 0;                 // black rows above it
    bool screenAsShown = false;  // the 640 × 480 screen itself, as --digest hashes it
};

// The largest frames accepted: 8K, far more than any site takes and still a sane pipe.
constexpr int MAX_EXPORT_WIDTH = 7680;
constexpr int MAX_EXPORT_HEIGHT = 4320;

// "WxH" (even numbers, at least 320 × 200, at most 7680 × 4320), "1080p" or "2160p".
// False with a one-line reason otherwise.
bool parseExportSize(const std::string& text, ExportSize* size, std::string* reason);

// The screen's layout for the default size; otherwise the picture scaled and centred on black.
FrameLayout layoutForSize(ExportSize size);

// A clip: the picture alone, no black bars, scaled by the largest whole factor that fits
// (320 × 200 when nothing is given).
FrameLayout layoutForClip(ExportSize size);
