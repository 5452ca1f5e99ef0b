// What the build configuration compiles in: the version from the project's definition and the
// data folder of the install prefix.
#pragma once

extern const char* const PROGRAM_VERSION;  // "X.Y.Z"
// <prefix>/share/sablewind of the install, or "" for builds that are never installed (Windows,
// the web).
extern const char* const INSTALLED_DATA_FOLDER;
