/*
 * Observes the presentation's window from outside its process and can ask it to close. Questions
 * about the window each run xdotool once on the given server's display, and the answer is judged
 * by the printed text alone, since the exit status is dropped. The window number from
 * presentationWindow is the decimal string the other window functions take. Closing speaks to the
 * X server through Xlib instead, and CPU time comes from /proc.
 */
#include "tests/platform/live_window.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::string xdotool(const XServer& server, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    runCommand(argv, {{"DISPLAY", server.name()}}, 5000, &output);
    return output;
}

}  // namespace

std::string presentationWindow(const XServer& server)
{
    // With several matches xdotool prints one number per line and the first is taken; with no
    // output the string stays empty.
    std::istringstream found(xdotool(server, {"search", "--name", "^fps: "}));
    std::string first;
    found >> first;
    return first;
}

bool windowGeometry(const XServer& server, const std::string& window, WindowGeometry& out)
{
    std::istringstream lines(xdotool(server, {"getwindowgeometry", "--shell", window}));
    std::string line;
    // Cleared first, so a size missing from the output reads as 0 and gives false, not the
    // caller's old values.
    out = WindowGeometry();
    while (std::getline(lines, line)) {
        if (line.rfind("WIDTH=", 0) == 0)
            out.width = std::atoi(line.c_str() + 6);
        else if (line.rfind("HEIGHT=", 0) == 0)
            out.height = std::atoi(line.c_str() + 7);
    }
    return out.width > 0 && out.height > 0;
}

int windowFrameRate(const XServer& server, const std::string& window)
{
    const std::string title = xdotool(server, {"getwindowname", window});
    int rate = -1;
    return std::sscanf(title.c_str(), "fps: %d", &rate) == 1 ? rate : -1;
}

pid_t windowProcess(const XServer& server, const std::string& window)
{
    const std::string pid = xdotool(server, {"getwindowpid", window});
    return pid.empty() ? -1 : static_cast<pid_t>(std::atol(pid.c_str()));
}

bool closeWindow(const XServer& server, const std::string& window)
{
    Display* display = XOpenDisplay(server.name().c_str());
    if (display == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. True means
    // the request was sent, not that the window has closed.
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

double processCpuSeconds(pid_t pid)
{
    // /proc/PID/stat: the command name in parentheses may hold spaces, so count from its end.
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The name may hold ')' too, so the last one ends it: "7 (a) b) S 1" continues at S.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::strtoull(field.c_str(), nullptr, 10);
        else if (index == 15)
            system = std::strtoull(field.c_str(), nullptr, 10);
    }
    // Both counts are clock ticks: at 100 per second, 250 user and 50 system give 3.0.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
