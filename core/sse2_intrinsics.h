// The SSE2 intrinsics of the pixel kernels. On x86 they are the processor's own. A WebAssembly
// build compiles them onto 128-bit wasm SIMD through Emscripten's <emmintrin.h>, which maps
// nearly all of them to one or two wasm instructions but emulates a few lane by lane through
// library calls (lrint and a scalar conversion per lane): those few are replaced here by short
// wasm SIMD sequences with the x86 results for every input, NaN and out-of-range values
// included. The SSE2 kernel files (*_sse2.cpp) include this header instead of <emmintrin.h>;
// where SSE2 is not compiled in (a scalar build, another processor) it brings in nothing.
#pragma once
#include "core/cpu_features.h"

#ifdef SABLEWIND_HAS_SSE2
#include <emmintrin.h>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>

// cvttps2dq: truncation toward zero, and INT_MIN (x86's "integer indefinite") for NaN and for
// values outside [−2^31, 2^31). wasm's saturating conversion agrees inside the range and below
// it; at or above 2^31 it gives INT_MAX and for NaN 0, and exactly those lanes fail x < 2^31.
static inline __m128i wasmTruncatePsToEpi32(__m128 x)
{
    const v128_t saturated = wasm_i32x4_trunc_sat_f32x4(static_cast<v128_t>(x));
    const v128_t inRange = wasm_f32x4_lt(static_cast<v128_t>(x), wasm_f32x4_splat(2147483648.0f));
    return static_cast<__m128i>(wasm_v128_bitselect(saturated, wasm_i32x4_splat(INT32_MIN), inRange));
}

// The kernels keep their SSE2 spelling; tests/web/kernels checks the result for edge values.
#define _mm_cvttps_epi32(x) wasmTruncatePsToEpi32(x)
#endif
#endif
