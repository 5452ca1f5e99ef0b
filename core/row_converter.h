// Row converters: turn one row of the engine's 0x00RRGGBB pixels into a display's pixel format.
//
// The display picks one converter when it opens, from the bit count and colour masks of its
// surface, and calls it once per row with the surface's own pitch between rows. Colour depth
// is reduced by dropping low bits (no rounding, no dithering); 16- and 32-bit words are
// written in the host's byte order, since the masks describe the word the display reads. The
// 24-bit converters write bytes, the same on every host.
#pragma once
#include <cstdint>

// Converts count source pixels into destination memory of the display's format.
using RowConverter = void (*)(const uint32_t* source, void* destination, int count);

void copyRow32(const uint32_t* source, void* destination, int count);          // 0xXXRRGGBB, top byte kept
void swapRow32(const uint32_t* source, void* destination, int count);          // 0x00BBGGRR
void packRow24(const uint32_t* source, void* destination, int count);          // bytes B G R
void packRow24Swapped(const uint32_t* source, void* destination, int count);   // bytes R G B
void packRow565(const uint32_t* source, void* destination, int count);         // R5 G6 B5
void packRow565Swapped(const uint32_t* source, void* destination, int count);  // B5 G6 R5
void packRow555(const uint32_t* source, void* destination, int count);         // 0 R5 G5 B5
void packRow555Swapped(const uint32_t* source, void* destination, int count);  // 0 B5 G5 R5

// The converter for a display format: the first row of the table whose bit count and three
// masks all match exactly, or nullptr for any other format (palettised, 4-4-4, ...).
RowConverter selectRowConverter(int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

// Converts rows × columns pixels of a packed image sourceWidth pixels wide into memory whose
// rows are pitch bytes apart: the destination advances by its own pitch, never by the length
// of a converted row.
void convertRows(RowConverter converter, const uint32_t* pixels, int sourceWidth, void* destination, int pitch,
                 int columns, int rows);
