/*
 * Turns two build macros into program-wide constants; the version is required, the data folder may
 * be left undefined.
 */
#include "program/build_settings.h"

#ifndef SABLEWIND_VERSION
#error "the build defines SABLEWIND_VERSION from the project's version"
#endif
#ifndef SABLEWIND_INSTALLED_DATA_FOLDER
#define SABLEWIND_INSTALLED_DATA_FOLDER ""
#endif

const char* const PROGRAM_VERSION = SABLEWIND_VERSION;
const char* const INSTALLED_DATA_FOLDER = SABLEWIND_INSTALLED_DATA_FOLDER;
