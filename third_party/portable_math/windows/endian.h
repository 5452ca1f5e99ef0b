/* <endian.h>'s byte-order names for Windows, whose C library has no such header (musl's math
 * sources include it). Every Windows target this builds for is little-endian. */
#pragma once
#define __LITTLE_ENDIAN 1234
#define __BIG_ENDIAN 4321
#define __BYTE_ORDER __LITTLE_ENDIAN
