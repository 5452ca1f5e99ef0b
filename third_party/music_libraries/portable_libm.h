/* Included before each source of libogg, libvorbis and KissFFT: the math functions they call
 * become the portable ones of third_party/portable_math (musl's, built here for every platform), so the
 * decoder's MDCT tables and the FFT's twiddles hold the same bits on Linux, Windows and the web.
 * The C libraries' own cos, sin, exp, log and pow differ in the last bit on some inputs. */
#ifndef SABLEWIND_PORTABLE_LIBM_H
#define SABLEWIND_PORTABLE_LIBM_H

#include <math.h>

#include "third_party/portable_math/standard_names.h"

/* libvorbis rounds its float samples to 16-bit integers with SSE2's cvtsd2si (ties to even)
 * where the compiler says SSE2 does the float math, and with floor(x + .5) (ties up) elsewhere,
 * the web among them. Without the macro every platform takes the portable floor(x + .5). */
#undef __SSE2_MATH__

#endif
