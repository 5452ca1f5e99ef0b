// The platform's Display for the shell code both platforms share: platform/linux/display.h (SDL2)
// or platform/win/display.h (DirectDraw), or platform/web/display.h (a canvas in a web page). Each offers open, present, setTitle and close on the one
// global `display`.
#pragma once
#ifdef _WIN32
#include "platform/win/display.h"
#elif defined(__EMSCRIPTEN__)
#include "platform/web/display.h"
#else
#include "platform/linux/display.h"
#endif
