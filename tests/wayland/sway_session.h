// A private sway compositor for the live tests on Wayland: headless, drawn by its pixman
// renderer, with no input devices of its own; screenshots through grim, keys through wtype (a
// virtual keyboard), the window tree through swaymsg.
//
// Every helper starts its own processes and ends only those, by their process id. sway refuses
// to run as root: the tests run as an unprivileged user (scripts/test-wayland.sh sees to it).
#pragma once
#include "platform/posix/child_process.h"
#include "tests/platform/x_session.h"

#include <sys/types.h>

#include <map>
#include <string>

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What sway says of one client's window.
struct SwayView {
    bool found = false;
    bool fullScreen = false;  // sway's own full-screen state, not just a window the output's size
    Rect content;             // the client's surface, in the output's logical pixels
};

class SwaySession {
public:
    ~SwaySession() { stop(); }
    // Starts sway with one headless output set up by outputSettings (what follows
    // "output HEADLESS-1" in its configuration, e.g. "mode 1280x1024 scale 2"); returns once
    // a screenshot of the output can be taken.
    bool start(const std::string& outputSettings, std::string* reason);
    void stop();
    // Ends sway with SIGKILL, as a crash would: no client is told anything.
    void crash();

    // The variables a client needs to reach this compositor.
    std::map<std::string, std::string> clientEnvironment() const;
    // The whole output at its own pixels (scale applied), as grim takes it.
    bool screenshot(Screenshot& out) const;
    // Presses and releases one key (an XKB name such as "Right" or "F5"), with a modifier held
    // ("alt") when given. wtype's virtual keyboard appears first, then waits, so the focused
    // client has its keymap before the key comes.
    bool pressKey(const std::string& key, const std::string& modifier = "") const;
    // Runs a sway command (as swaymsg takes it); its exit status.
    int command(const std::string& text) const;
    // The window of the client with that process id, from sway's tree.
    SwayView view(pid_t pid) const;

private:
    ChildProcess sway_;
    ChildProcess keyboard_;  // a virtual keyboard that stays
    std::string runtime_;    // the session's XDG_RUNTIME_DIR, the compositor's sockets in it
    std::string display_;    // WAYLAND_DISPLAY
    std::string ipc_;        // SWAYSOCK
};

// A 640 × 480 view of the picture a window shows in its content rectangle (in the screenshot's
// pixels): scaled to fit with its aspect kept and centred, sampled at each pixel's centre.
Screenshot pictureIn(const Screenshot& screen, const Rect& content);
