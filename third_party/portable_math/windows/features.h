/* <features.h> for Windows, whose C library has no such header (musl's math data headers
 * include it for the "hidden" attribute, which third_party/portable_math/rename.h already defines). */
#pragma once
