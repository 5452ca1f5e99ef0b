// The half of Display that every platform shares: the order of opening and closing, the exit
// hook, Alt+Enter with its way back, and frames skipped while the presentation is inactive.
#include "platform/shell/display.h"

#include "core/input_state.h"

#include <cstdlib>

Display display;

namespace {

// A process that ends some other way (a loader's exit after open) must not leave the mode
// switched or the screen saver off.
void closeDisplayAtExit()
{
    display.close();
}

}  // namespace

bool Display::open(const char* windowTitle, int frameWidth, int frameHeight, const DisplayOptions& displayOptions)
{
    close();
    width = frameWidth;
    height = frameHeight;
    title = windowTitle;
    options = displayOptions;
    static bool exitHookSet = false;
    if (!exitHookSet) {
        std::atexit(closeDisplayAtExit);
        exitHookSet = true;
    }
    open_ = true;  // from here on close gives back whatever the steps below made
    if (!startPlatform() || !openScreen(options)) {
        close();
        return false;
    }
    screenOpened();
    return true;
}

void Display::screenOpened()
{
    ++windowsOpened;
    inputState.appActive = 1;
}

bool Display::toggleFullScreen()
{
    if (!open_)
        return false;
    DisplayOptions wanted = options;
    wanted.windowed = !options.windowed;
    closeScreen();
    if (openScreen(wanted)) {
        options = wanted;
        screenOpened();
        return true;
    }
    closeScreen();
    if (openScreen(options)) {
        screenOpened();
        return false;
    }
    close();
    return false;
}

PresentResult Display::present(const uint32_t* pixels)
{
    if (!open_)
        return PRESENT_SKIPPED;
    switch (pumpEvents()) {
    case DISPLAY_REQUEST_QUIT: return PRESENT_QUIT;
    case DISPLAY_REQUEST_TOGGLE:
        if (!toggleFullScreen() && !open_)
            return PRESENT_QUIT;  // no screen left to draw on
        break;
    case DISPLAY_REQUEST_NONE: break;
    }
    if (!inputState.appActive) {
        sleepWhileInactive();
        return PRESENT_SKIPPED;
    }
    return showFrame(pixels) ? PRESENT_SHOWN : PRESENT_SKIPPED;
}

void Display::close()
{
    if (!open_)
        return;
    closeScreen();
    stopPlatform();
    open_ = false;
    converter = nullptr;
    retraceWait = false;
    refreshRate = 0;
}

void Display::setTitle(const char* text)
{
    if (open_)
        showTitle(text);
}
