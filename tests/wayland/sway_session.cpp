#include "tests/wayland/sway_session.h"

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// The first file in the folder whose name starts with prefix, or "".
std::string fileStartingWith(const std::string& folder, const char* prefix)
{
    std::string found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::strncmp(entry->d_name, prefix, std::strlen(prefix)) == 0 && !std::strstr(entry->d_name, ".lock")) {
                found = entry->d_name;
                break;
            }
        closedir(dir);
    }
    return found;
}

// The number after "key": at or after from in a JSON text, or -1.
int numberAfter(const std::string& json, const std::string& key, size_t from)
{
    const size_t at = json.find("\"" + key + "\":", from);
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 3);
}

Rect rectAt(const std::string& json, size_t at)
{
    return {numberAfter(json, "x", at), numberAfter(json, "y", at), numberAfter(json, "width", at),
            numberAfter(json, "height", at)};
}

}  // namespace

bool SwaySession::start(const std::string& outputSettings, std::string* reason)
{
    stop();
    if (geteuid() == 0) {
        *reason = "sway refuses to run as root: run the Wayland tests as an unprivileged user "
                  "(scripts/test-wayland.sh does)";
        return false;
    }
    char pattern[] = "/tmp/sablewind-sway-XXXXXX";  // mkdtemp makes it 0700, as a runtime folder must be
    if (!mkdtemp(pattern)) {
        *reason = "no runtime folder";
        return false;
    }
    runtime_ = pattern;
    // wtype presses and releases a key at once, but a program on a loaded machine may read the
    // two a slow frame apart; SDL repeats a held key by itself after the compositor's delay, so
    // the delay is made longer than any frame here.
    std::ofstream(runtime_ + "/config") << "xwayland disable\ninput * repeat_delay 5000\noutput HEADLESS-1 "
                                        << outputSettings << "\n";
    ChildSetup setup;
    setup.environment = {{"XDG_RUNTIME_DIR", runtime_},
                         {"WLR_BACKENDS", "headless"},
                         {"WLR_RENDERER", "pixman"},
                         {"WLR_LIBINPUT_NO_DEVICES", "1"},
                         {"WAYLAND_DISPLAY", ""},
                         {"DISPLAY", ""},
                         {"SWAYSOCK", ""},
                         {"HOME", runtime_}};
    setup.output = setup.error = STREAM_NULL;
    if (!sway_.start({"sway", "-c", runtime_ + "/config"}, setup, reason))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Screenshot probe;
    while (std::chrono::steady_clock::now() < deadline && sway_.running()) {
        display_ = fileStartingWith(runtime_, "wayland-");
        const std::string ipc = fileStartingWith(runtime_, "sway-ipc.");
        ipc_ = ipc.empty() ? "" : runtime_ + "/" + ipc;
        if (!display_.empty() && !ipc_.empty() && screenshot(probe)) {
            // A seat gets a keyboard only with the first virtual one, and a client binds it a
            // round trip later: keys of a keyboard that appears just for them can come before
            // the client listens. One virtual keyboard kept for the whole session, as a real
            // desk has, lets every press land.
            ChildSetup holder;
            holder.environment = clientEnvironment();
            holder.output = holder.error = STREAM_NULL;
            return keyboard_.start({"wtype", "-s", "3600000"}, holder, reason);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    *reason = "sway did not start (or grim cannot take its output)";
    stop();
    return false;
}

void SwaySession::stop()
{
    keyboard_.kill();
    if (sway_.running()) {
        sway_.signal(SIGTERM);
        if (!sway_.waitFor(5000, nullptr))
            sway_.kill();
    }
    if (!runtime_.empty())
        runCommand({"rm", "-rf", runtime_}, {}, 10000);
    runtime_.clear();
    display_.clear();
    ipc_.clear();
}

void SwaySession::crash()
{
    keyboard_.kill();
    sway_.kill();
}

std::map<std::string, std::string> SwaySession::clientEnvironment() const
{
    return {{"XDG_RUNTIME_DIR", runtime_}, {"WAYLAND_DISPLAY", display_}, {"SWAYSOCK", ipc_}, {"DISPLAY", ""}};
}

bool SwaySession::screenshot(Screenshot& out) const
{
    std::string ppm;
    if (runCommand({"grim", "-t", "ppm", "-"}, clientEnvironment(), 20000, &ppm) != 0)
        return false;
    int width = 0, height = 0, maximum = 0, headerLength = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &headerLength) != 3 || maximum != 255)
        return false;
    const size_t bytes = static_cast<size_t>(width) * height * 3;
    const size_t start = static_cast<size_t>(headerLength) + 1;  // one white space after the maximum
    if (width <= 0 || height <= 0 || ppm.size() != start + bytes)
        return false;
    out.width = width;
    out.height = height;
    out.rgb.assign(ppm.begin() + static_cast<long>(start), ppm.end());
    return true;
}

bool SwaySession::pressKey(const std::string& key, const std::string& modifier) const
{
    std::vector<std::string> argv{"wtype", "-s", "800"};
    if (!modifier.empty())
        argv.insert(argv.end(), {"-M", modifier});
    argv.insert(argv.end(), {"-k", key});
    if (!modifier.empty())
        argv.insert(argv.end(), {"-m", modifier});
    return runCommand(argv, clientEnvironment(), 10000) == 0;
}

int SwaySession::command(const std::string& text) const
{
    return runCommand({"swaymsg", text}, clientEnvironment(), 10000);
}

// sway writes each node's "rect", "window_rect" and "fullscreen_mode" before a view's
// "pid", and a view has no child nodes between them.
SwayView SwaySession::view(pid_t pid) const
{
    SwayView found;
    std::string json;
    if (runCommand({"swaymsg", "-r", "-t", "get_tree"}, clientEnvironment(), 10000, &json) != 0)
        return found;
    const size_t at = json.find("\"pid\": " + std::to_string(pid) + ",");
    if (at == std::string::npos)
        return found;
    const size_t rect = json.rfind("\"rect\":", at);
    const size_t windowRect = json.rfind("\"window_rect\":", at);
    const size_t fullScreen = json.rfind("\"fullscreen_mode\":", at);
    if (rect == std::string::npos || windowRect == std::string::npos || fullScreen == std::string::npos)
        return found;
    const Rect outer = rectAt(json, rect);
    const Rect inner = rectAt(json, windowRect);
    found.found = true;
    found.fullScreen = numberAfter(json, "fullscreen_mode", fullScreen) != 0;
    found.content = {outer.x + inner.x, outer.y + inner.y, inner.width, inner.height};
    return found;
}

Screenshot pictureIn(const Screenshot& screen, const Rect& content)
{
    constexpr int WIDTH = 640, HEIGHT = 480;
    const double scale = std::min(double(content.width) / WIDTH, double(content.height) / HEIGHT);
    const double left = content.x + (content.width - WIDTH * scale) / 2.0;
    const double top = content.y + (content.height - HEIGHT * scale) / 2.0;
    Screenshot view;
    view.width = WIDTH;
    view.height = HEIGHT;
    view.rgb.resize(WIDTH * HEIGHT * 3);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const int sx = std::clamp(static_cast<int>(left + (x + 0.5) * scale), 0, screen.width - 1);
            const int sy = std::clamp(static_cast<int>(top + (y + 0.5) * scale), 0, screen.height - 1);
            const uint32_t p = screen.pixel(sx, sy);
            uint8_t* out = &view.rgb[(static_cast<size_t>(y) * WIDTH + x) * 3];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
        }
    return view;
}
