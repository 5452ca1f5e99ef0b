// Whether this build can start threads of its own. A web page built without them cannot, and
// there the attempt is no error to catch but the end of the program.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool THREADS_AVAILABLE = false;
#else
constexpr bool THREADS_AVAILABLE = true;
#endif
