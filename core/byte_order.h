// The host's byte order, for the few places where bytes in memory meet words: the display's
// packed pixel formats, the decoder's 16-bit samples, the PNG decoder's channel order. The
// engine's pixels are 32-bit words (0xAARRGGBB) on every host; only these places look at bytes.
#pragma once
#include <cstdint>

#if !defined(__BYTE_ORDER__) || !defined(__ORDER_BIG_ENDIAN__) || !defined(__ORDER_LITTLE_ENDIAN__)
#error "the compiler does not say the host's byte order"
#endif

constexpr bool HOST_BIG_ENDIAN = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
static_assert(HOST_BIG_ENDIAN || __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "mixed byte order is not supported");
