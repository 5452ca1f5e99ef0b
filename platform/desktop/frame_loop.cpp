// The desktop's frame loop: passes back to back, each frame paced to the display's refresh.
#include "platform/shell/frame_loop.h"

#include "core/steady_seconds.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/shell/display.h"

#include <chrono>
#include <thread>

int runFrameLoop(LivePass pass, bool paced)
{
    FramePacer pacer;
    unsigned windowsSeen = display.windowsOpened;
    int status = 0;
    while (pass(&status)) {
        if (!paced)
            continue;
        if (display.windowsOpened != windowsSeen) {  // Alt+Enter: another window, maybe another rate
            windowsSeen = display.windowsOpened;
            pacer.restart();
        }
        const double delay = pacer.delayAfterPresent(steadySeconds(), display.refreshRate, display.retraceWait);
        if (delay > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }
    return status;
}
