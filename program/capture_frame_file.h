// One captured frame on disk: DIR/frame_NNNNNN.png appears only once it is whole. The PNG is
// written under a hidden temporary name beside it and renamed when complete, so a full disk, a
// write error or a stop mid-frame leaves no cut picture under a frame's name.
#pragma once
#include <cstdint>
#include <string>

// "frame_000042.png"
std::string captureFrameName(long index);

// Writes rgb (height rows of width × 3 bytes, R, G, B) as frame `index` in `directory`. False
// with the system's (or libpng's) reason in *reason; nothing is left behind then.
bool writeCaptureFrame(const std::string& directory, long index, const uint8_t* rgb, int width, int height,
                       std::string* reason);
