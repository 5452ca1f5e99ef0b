/* The portable math functions under the names this build gives them (musl's sin becomes
 * sablewind_sin, and so on): one set of prototypes for musl's own sources, the C music
 * libraries and the C++ code. They are C functions, so C++ sees them with C linkage. */
#ifndef SABLEWIND_RENAMED_FUNCTIONS_H
#define SABLEWIND_RENAMED_FUNCTIONS_H

#ifdef __cplusplus
extern "C" {
#endif

double sablewind_sin(double x);
double sablewind_cos(double x);
double sablewind_tan(double x);
double sablewind_acos(double x);
double sablewind_atan(double x);
double sablewind_atan2(double y, double x);
double sablewind_exp(double x);
double sablewind_log(double x);
double sablewind_pow(double x, double y);
float sablewind_sinf(float x);
float sablewind_cosf(float x);
float sablewind_expf(float x);
float sablewind_exp2f(float x);
float sablewind_powf(float x, float y);
float sablewind_log10f(float x);
float sablewind_hypotf(float x, float y);
float sablewind_atanf(float x);
float sablewind_atan2f(float y, float x);
float sablewind_acosf(float x);

#ifdef __cplusplus
}
#endif

#endif
