// Nearest-neighbour enlargement of the picture by a whole factor into a 32-bit display surface,
// converting as it goes: each source row is converted once, every pixel repeated factor times
// across, and that row repeated factor times down. It gives the bytes an exact whole-factor
// nearest-neighbour stretch gives, in one pass over the surface.
#pragma once
#include "core/row_converter.h"

#include <cstdint>

// Writes width × factor by height × factor pixels of a 4-byte format at destination, whose rows
// are pitch bytes apart. rowBuffer holds width pixels (the converted source row).
void enlargeByWholeFactor(RowConverter converter, const uint32_t* pixels, int width, int height, int factor,
                          uint32_t* rowBuffer, void* destination, int pitch);
