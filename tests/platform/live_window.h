// What the X tools can tell about the running presentation's window from outside: found by its
// frame-rate title, its size, its title's rate and the CPU time its process has used.
#pragma once
#include "tests/platform/x_session.h"

#include <sys/types.h>

#include <string>

struct WindowGeometry {
    int width = 0;
    int height = 0;
};

// The window whose title starts "fps: ", or "" while there is none.
std::string presentationWindow(const XServer& server);
bool windowGeometry(const XServer& server, const std::string& window, WindowGeometry& out);
// The N of the window's "fps: N" title, or -1.
int windowFrameRate(const XServer& server, const std::string& window);
// The process that owns the window (SDL sets _NET_WM_PID), or -1.
pid_t windowProcess(const XServer& server, const std::string& window);
// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool closeWindow(const XServer& server, const std::string& window);
// User plus system CPU seconds the process has used so far, or -1 when it cannot be read.
double processCpuSeconds(pid_t pid);
