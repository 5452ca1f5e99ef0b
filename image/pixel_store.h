// The pixel store: every image buffer comes from here and stays until the process ends, so
// images may share buffers by plain pointer without any counting. Safe to call from several
// threads at once (start-up reads pictures on every core).
#pragma once
#include <cstdint>

// `count` words, zero-filled, 64-byte aligned for large buffers. Throws std::bad_alloc.
uint32_t* allocatePixels(int count);
// Gives back one buffer no image shows any more: a picture refused half way through its
// decoding. Unknown pointers and nullptr are ignored; a buffer cut from a shared block stays
// reserved until releaseAllPixels.
void releasePixels(const uint32_t* pixels);
// Frees every buffer allocatePixels has handed out; every Image still pointing at one dangles.
// Only for programs that load pictures in a loop and drop them (the fuzz harnesses), which
// would otherwise grow without end; the presentation never calls it.
void releaseAllPixels();
