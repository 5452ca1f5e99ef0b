// The browser's frame loop: one pass per animation frame, at the browser's display rate, which
// paces it. The pass that ends the session stops the browser's calls (its line, if it failed,
// is already out on stderr).
#include "platform/shell/frame_loop.h"

#include <emscripten.h>

namespace {

LivePass browserPass = nullptr;

void runBrowserPass()
{
    int status = 0;
    if (browserPass(&status))
        return;
    emscripten_cancel_main_loop();
}

}  // namespace

int runFrameLoop(LivePass pass, bool)
{
    browserPass = pass;
    // Does not return: the browser calls the pass from here on.
    emscripten_set_main_loop(runBrowserPass, 0, 1);
    return 0;
}
