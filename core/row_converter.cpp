// The row converters: the portable scalar table, the choice of table made once per process,
// and the public converters that forward each row to it.
#include "core/row_converter.h"

#include "core/byte_order.h"
#include "core/kernel_registry.h"
#include "core/row_converter_kernels.h"

#include <cstring>

namespace {

// The engine's pixel is 0xXXRRGGBB; each of these helpers yields 0 to 255 and drops the unused top
// byte.
inline uint32_t redOf(uint32_t pixel)
{
    return (pixel >> 16) & 0xFF;
}
inline uint32_t greenOf(uint32_t pixel)
{
    return (pixel >> 8) & 0xFF;
}
inline uint32_t blueOf(uint32_t pixel)
{
    return pixel & 0xFF;
}

// 16- and 32-bit words are stored in the host's order, as the display reads a packed pixel,
// through memcpy: no alignment is needed (a 24-bit mode's pitch can leave 16-bit rows on odd
// addresses) and the compiler makes each one a single store.
inline void storeWord16(uint8_t* to, uint32_t word)
{
    const uint16_t value = static_cast<uint16_t>(word);
    std::memcpy(to, &value, 2);
}

inline void storeWord32(uint8_t* to, uint32_t word)
{
    std::memcpy(to, &word, 4);
}

// One display format and its converter. Bit count and all three masks must match for the row to be
// chosen.
struct ConverterRow {
    int bitCount;
    uint32_t redMask, greenMask, blueMask;
    RowConverter converter;
};

// A 24-bit pixel is three bytes that the masks describe as a word read in the host's order:
// red in the top mask is the last byte on a little-endian host and the first on a big-endian one.
constexpr RowConverter PACK24_RED_HIGH = HOST_BIG_ENDIAN ? packRow24Swapped : packRow24;
constexpr RowConverter PACK24_RED_LOW = HOST_BIG_ENDIAN ? packRow24 : packRow24Swapped;

// Holds the public converters, not the scalar ones, so picking a format does not fix the
// instruction set: each call still goes through chosenConverters. Formats come in pairs, red in
// the high bits first, then red in the low bits.
const ConverterRow CONVERTER_TABLE[] = {
    {32, 0xFF0000, 0xFF00, 0xFF, copyRow32},       {32, 0xFF, 0xFF00, 0xFF0000, swapRow32},
    {24, 0xFF0000, 0xFF00, 0xFF, PACK24_RED_HIGH}, {24, 0xFF, 0xFF00, 0xFF0000, PACK24_RED_LOW},
    {16, 0xF800, 0x7E0, 0x1F, packRow565},         {16, 0x1F, 0x7E0, 0xF800, packRow565Swapped},
    {16, 0x7C00, 0x3E0, 0x1F, packRow555},         {16, 0x1F, 0x3E0, 0x7C00, packRow555Swapped},
};

void copyRow32Scalar(const uint32_t* source, void* destination, int count)
{
    // The engine's words already are the display's 0xXXRRGGBB words, in the same byte order.
    if (count <= 0)
        return;
    // The early return matters for negative counts, which would turn into a huge size_t here. The
    // unused top byte is copied along with the colours.
    std::memcpy(destination, source, static_cast<size_t>(count) * 4);
}

// Exchanges red and blue: 0x00112233 becomes 0x00332211. Unlike the plain copy, the top byte is
// always written as zero.
void swapRow32Scalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 4) {
        const uint32_t p = source[i];
        storeWord32(to, redOf(p) | greenOf(p) << 8 | blueOf(p) << 16);
    }
}

// Writes single bytes, so memory holds blue, green, red whatever the host's byte order; the PACK24
// constants account for that order. Exactly count × 3 bytes are written.
void packRow24Scalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 3) {
        const uint32_t p = source[i];
        to[0] = static_cast<uint8_t>(blueOf(p));
        to[1] = static_cast<uint8_t>(greenOf(p));
        to[2] = static_cast<uint8_t>(redOf(p));
    }
}

void packRow24SwappedScalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 3) {
        const uint32_t p = source[i];
        to[0] = static_cast<uint8_t>(redOf(p));
        to[1] = static_cast<uint8_t>(greenOf(p));
        to[2] = static_cast<uint8_t>(blueOf(p));
    }
}

// Keeps the top 5, 6 and 5 bits of red, green and blue, without rounding or dithering. For
// 0x00FF8040, red gives 31 << 11, green 32 << 5 and blue 8, which together make 0xFC08.
void packRow565Scalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 2) {
        const uint32_t p = source[i];
        storeWord16(to, (redOf(p) >> 3) << 11 | (greenOf(p) >> 2) << 5 | blueOf(p) >> 3);
    }
}

// Blue takes the high bits here: 0x00FF8040 becomes 0x441F.
void packRow565SwappedScalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 2) {
        const uint32_t p = source[i];
        storeWord16(to, (blueOf(p) >> 3) << 11 | (greenOf(p) >> 2) << 5 | redOf(p) >> 3);
    }
}

// Green loses a bit compared with 565 and red moves down one place, leaving bit 15 zero:
// 0x00FF8040 becomes 0x7E08.
void packRow555Scalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 2) {
        const uint32_t p = source[i];
        storeWord16(to, (redOf(p) >> 3) << 10 | (greenOf(p) >> 3) << 5 | blueOf(p) >> 3);
    }
}

void packRow555SwappedScalar(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int i = 0; i < count; ++i, to += 2) {
        const uint32_t p = source[i];
        storeWord16(to, (blueOf(p) >> 3) << 10 | (greenOf(p) >> 3) << 5 | redOf(p) >> 3);
    }
}

}  // namespace

// Filled by position, so the order must follow the members of RowConverterKernels. The functions
// share one signature, so the compiler would not notice two of them exchanged.
const RowConverterKernels SCALAR_ROW_CONVERTERS = {
    copyRow32Scalar,  swapRow32Scalar,         packRow24Scalar,  packRow24SwappedScalar,
    packRow565Scalar, packRow565SwappedScalar, packRow555Scalar, packRow555SwappedScalar,
};

namespace {

// Indexed by SimdLevel. The scalar entry is present in every build, while the others become
// nullptr where not compiled.
const KernelTables<RowConverterKernels> TABLES = {&SCALAR_ROW_CONVERTERS, SSE2_TABLE(SSE2_ROW_CONVERTERS),
                                                  AVX2_TABLE(AVX2_ROW_CONVERTERS), NEON_TABLE(NEON_ROW_CONVERTERS)};

// The static is initialised on the first call, which C++ makes safe between threads; later calls
// reuse the same table. The lookup costs one step per row, not per pixel.
const RowConverterKernels& chosenConverters()
{
    static const RowConverterKernels& chosen = chosenKernels(TABLES);
    return chosen;
}

}  // namespace

// Passes over the cached choice, so several levels can be run in one process. The result can be
// nullptr and needs a check before use.
const RowConverterKernels* rowConverterKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

void copyRow32(const uint32_t* source, void* destination, int count)
{
    chosenConverters().copyRow32(source, destination, count);
}

void swapRow32(const uint32_t* source, void* destination, int count)
{
    chosenConverters().swapRow32(source, destination, count);
}

void packRow24(const uint32_t* source, void* destination, int count)
{
    chosenConverters().packRow24(source, destination, count);
}

void packRow24Swapped(const uint32_t* source, void* destination, int count)
{
    chosenConverters().packRow24Swapped(source, destination, count);
}

void packRow565(const uint32_t* source, void* destination, int count)
{
    chosenConverters().packRow565(source, destination, count);
}

void packRow565Swapped(const uint32_t* source, void* destination, int count)
{
    chosenConverters().packRow565Swapped(source, destination, count);
}

void packRow555(const uint32_t* source, void* destination, int count)
{
    chosenConverters().packRow555(source, destination, count);
}

void packRow555Swapped(const uint32_t* source, void* destination, int count)
{
    chosenConverters().packRow555Swapped(source, destination, count);
}

// Matches exactly, with no nearest format: 32 bits with red at 0xFF000000 finds no row.
RowConverter selectRowConverter(int bitCount, uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
{
    for (const ConverterRow& row : CONVERTER_TABLE)
        if (row.bitCount == bitCount && row.redMask == redMask && row.greenMask == greenMask &&
            row.blueMask == blueMask)
            return row.converter;
    // Callers must test for this, as convertRows calls its converter unchecked.
    return nullptr;
}

// sourceWidth counts pixels but pitch counts bytes. A 640-pixel row at 24 bits fills 1920 bytes,
// and a pitch of 2048 then skips 128 more to reach the next row. columns may be smaller than
// sourceWidth, which leaves the right of each source row unread.
void convertRows(RowConverter converter, const uint32_t* pixels, int sourceWidth, void* destination, int pitch,
                 int columns, int rows)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    for (int y = 0; y < rows; ++y, pixels += sourceWidth, to += pitch)
        converter(pixels, to, columns);
}
