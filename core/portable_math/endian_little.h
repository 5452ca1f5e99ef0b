/* <endian.h>'s byte-order names for a little-endian target whose C library has no such header. */
#pragma once
#define __LITTLE_ENDIAN 1234
#define __BIG_ENDIAN 4321
#define __BYTE_ORDER __LITTLE_ENDIAN
