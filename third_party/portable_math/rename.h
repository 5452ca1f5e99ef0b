/* Included before each of musl's math sources: the system's own headers first, under their
 * own names, then every function musl defines renamed, so none of them meets the C library's
 * (glibc declares __sin and friends too, and the web's libc is musl itself). */
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <endian.h> /* on Windows, third_party/portable_math/windows/endian.h */

#define hidden

/* The public functions, declared under the renamed names (musl's sources call one another by
 * them: atan2 calls atan), since the system's <math.h> declared them under their own only. */
#include "third_party/portable_math/standard_names.h"

#define __sin sablewind_kernel_sin
#define __cos sablewind_kernel_cos
#define __tan sablewind_kernel_tan
#define __rem_pio2 sablewind_rem_pio2
#define __rem_pio2_large sablewind_rem_pio2_large
#define __exp_data sablewind_exp_data
#define __log_data sablewind_log_data
#define __pow_log_data sablewind_pow_log_data
#define __math_oflow sablewind_math_oflow
#define __math_uflow sablewind_math_uflow
#define __math_xflow sablewind_math_xflow
#define __math_invalid sablewind_math_invalid
#define __math_divzero sablewind_math_divzero
#define __sindf sablewind_kernel_sindf
#define __cosdf sablewind_kernel_cosdf
#define __rem_pio2f sablewind_rem_pio2f
#define __exp2f_data sablewind_exp2f_data
#define __powf_log2_data sablewind_powf_log2_data
#define __math_oflowf sablewind_math_oflowf
#define __math_uflowf sablewind_math_uflowf
#define __math_xflowf sablewind_math_xflowf
#define __math_invalidf sablewind_math_invalidf
#define __math_divzerof sablewind_math_divzerof
/* musl's internal header declares the rest of its helpers too; glibc's names clash with some. */
#define __sinl sablewind_unused_sinl
#define __cosl sablewind_unused_cosl
#define __tanl sablewind_unused_tanl
#define __rem_pio2l sablewind_unused_rem_pio2l
#define __lgamma_r sablewind_unused_lgamma_r
#define __lgammaf_r sablewind_unused_lgammaf_r
