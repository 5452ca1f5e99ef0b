// The platform's Display for the shell code both platforms share: core/linux/display.h (SDL2)
// or core/win/display.h (DirectDraw), or core/web/display.h (a canvas in a web page). Each offers open, present, setTitle and close on the one
// global `display`.
#pragma once
#ifdef _WIN32
#include "core/win/display.h"
#elif defined(__EMSCRIPTEN__)
#include "core/web/display.h"
#else
#include "core/linux/display.h"
#endif
