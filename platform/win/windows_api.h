// The Windows API for the files of platform/win that talk to it: <windows.h> without the rarely
// used parts and without the min and max macros that would break std::min and std::max.
// Internal to platform/win (and its tests); the shell's own headers keep it out.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
