/* For C sources only (musl's own, through rename.h, and the music libraries, through
 * third_party/music_libraries/portable_libm.h): the standard names of the portable math functions
 * stand for this build's renamed ones. C++ calls them by namespace (core/portable_math.h), where
 * such macros would rename std::sin and the like too. */
#ifndef SABLEWIND_STANDARD_NAMES_H
#define SABLEWIND_STANDARD_NAMES_H

#include "third_party/portable_math/renamed_functions.h"

#define sin sablewind_sin
#define cos sablewind_cos
#define tan sablewind_tan
#define acos sablewind_acos
#define atan sablewind_atan
#define atan2 sablewind_atan2
#define exp sablewind_exp
#define log sablewind_log
#define pow sablewind_pow
#define sinf sablewind_sinf
#define cosf sablewind_cosf
#define expf sablewind_expf
#define exp2f sablewind_exp2f
#define powf sablewind_powf
#define log10f sablewind_log10f
#define hypotf sablewind_hypotf
#define atanf sablewind_atanf
#define atan2f sablewind_atan2f
#define acosf sablewind_acosf

#endif
