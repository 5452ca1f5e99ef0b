/*
 * Defines the two shared sets and re-aims outputSet without copying pixels.
 */
#include "scenes/frame_sets.h"

ImageSet screenSet;
ImageSet outputSet;

void aimOutputAt(const Image& result)
{
    outputSet.canvas.pixels = result.pixels;
}

void handOverToOutput(const Image& result)
{
    outputSet.canvas = result;
}
