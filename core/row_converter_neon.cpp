// The row converters in NEON: the interleaving loads split pixels into one register per
// channel, the interleaving stores write 3-byte pixels, and 16-bit words are built from the
// channels' top bits. Only AArch64 compiles this file's body, little-endian as Linux runs it,
// so vector stores give the display's byte order. Pixels left over after the last whole group
// take the scalar converter.
#include "core/row_converter_kernels.h"

#ifdef SABLEWIND_HAS_NEON
#include <arm_neon.h>

namespace {

const uint8_t* bytes(const uint32_t* p)
{
    return reinterpret_cast<const uint8_t*>(p);
}

void copyRow32Neon(const uint32_t* source, void* destination, int count)
{
    uint32_t* to = static_cast<uint32_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const uint32x4x4_t block = vld1q_u32_x4(source + i);
        vst1q_u32_x4(to + i, block);
    }
    SCALAR_ROW_CONVERTERS.copyRow32(source + i, to + i, count - i);
}

// 0xXXRRGGBB → bytes R G B 0: one byte shuffle; an index past 15 reads as 0.
void swapRow32Neon(const uint32_t* source, void* destination, int count)
{
    const uint8_t order[16] = {2, 1, 0, 255, 6, 5, 4, 255, 10, 9, 8, 255, 14, 13, 12, 255};
    const uint8x16_t swap = vld1q_u8(order);
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 4 <= count; i += 4, to += 16)
        vst1q_u8(to, vqtbl1q_u8(vld1q_u8(bytes(source + i)), swap));
    SCALAR_ROW_CONVERTERS.swapRow32(source + i, to, count - i);
}

void packRow24Neon(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16, to += 48) {
        const uint8x16x4_t p = vld4q_u8(bytes(source + i));
        vst3q_u8(to, (uint8x16x3_t{{p.val[0], p.val[1], p.val[2]}}));
    }
    SCALAR_ROW_CONVERTERS.packRow24(source + i, to, count - i);
}

void packRow24SwappedNeon(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 16 <= count; i += 16, to += 48) {
        const uint8x16x4_t p = vld4q_u8(bytes(source + i));
        vst3q_u8(to, (uint8x16x3_t{{p.val[2], p.val[1], p.val[0]}}));
    }
    SCALAR_ROW_CONVERTERS.packRow24Swapped(source + i, to, count - i);
}

// The word (high >> highDrop) << highAt | (middle >> middleDrop) << 5 | low >> 3 of eight pixels.
template <int HIGH_DROP, int HIGH_AT, int MIDDLE_DROP>
inline uint16x8_t packWords(uint8x8_t high, uint8x8_t middle, uint8x8_t low)
{
    const uint16x8_t h = vshlq_n_u16(vmovl_u8(vshr_n_u8(high, HIGH_DROP)), HIGH_AT);
    const uint16x8_t m = vshlq_n_u16(vmovl_u8(vshr_n_u8(middle, MIDDLE_DROP)), 5);
    return vorrq_u16(vorrq_u16(h, m), vmovl_u8(vshr_n_u8(low, 3)));
}

// Channels of eight pixels: val[0] blue, val[1] green, val[2] red.
inline uint8x8x4_t channels(const uint32_t* p)
{
    return vld4_u8(bytes(p));
}

void packRow565Neon(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 16) {
        const uint8x8x4_t c = channels(source + i);
        vst1q_u8(to, vreinterpretq_u8_u16(packWords<3, 11, 2>(c.val[2], c.val[1], c.val[0])));
    }
    SCALAR_ROW_CONVERTERS.packRow565(source + i, to, count - i);
}

void packRow565SwappedNeon(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 16) {
        const uint8x8x4_t c = channels(source + i);
        vst1q_u8(to, vreinterpretq_u8_u16(packWords<3, 11, 2>(c.val[0], c.val[1], c.val[2])));
    }
    SCALAR_ROW_CONVERTERS.packRow565Swapped(source + i, to, count - i);
}

void packRow555Neon(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 16) {
        const uint8x8x4_t c = channels(source + i);
        vst1q_u8(to, vreinterpretq_u8_u16(packWords<3, 10, 3>(c.val[2], c.val[1], c.val[0])));
    }
    SCALAR_ROW_CONVERTERS.packRow555(source + i, to, count - i);
}

void packRow555SwappedNeon(const uint32_t* source, void* destination, int count)
{
    uint8_t* to = static_cast<uint8_t*>(destination);
    int i = 0;
    for (; i + 8 <= count; i += 8, to += 16) {
        const uint8x8x4_t c = channels(source + i);
        vst1q_u8(to, vreinterpretq_u8_u16(packWords<3, 10, 3>(c.val[0], c.val[1], c.val[2])));
    }
    SCALAR_ROW_CONVERTERS.packRow555Swapped(source + i, to, count - i);
}

}  // namespace

const RowConverterKernels NEON_ROW_CONVERTERS = {
    copyRow32Neon,  swapRow32Neon,         packRow24Neon,  packRow24SwappedNeon,
    packRow565Neon, packRow565SwappedNeon, packRow555Neon, packRow555SwappedNeon,
};

#endif
