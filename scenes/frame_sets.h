// The two image sets of the frame loop.
//
// screenSet's 640 × 480 canvas is the picture handed to the display; outputSet's canvas pixel
// pointer is re-aimed by every timeline block at the 320 × 200 image that is the frame's
// result, and its list images are shared tools of the scenes (film grain, robot pictures).
#pragma once
#include "core/frame_geometry.h"
#include "image/image_set.h"

extern ImageSet screenSet;
extern ImageSet outputSet;

// Points outputSet's canvas at another 320 × 200 image's pixels (the frame's result).
void aimOutputAt(const Image& result);
// Replaces outputSet's whole canvas record by a copy of another image's record, sharing its pixels.
void handOverToOutput(const Image& result);
