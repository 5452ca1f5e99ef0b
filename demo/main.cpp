// Sablewind: the presentation's entry point.
#include "core/offline_clock.h"
#include "demo/capture.h"
#include "demo/command_line.h"
#include "demo/presentation.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    CommandLine options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, &error)) {
        std::fprintf(stderr, "sablewind: %s\n%s", error.c_str(), USAGE_TEXT);
        return 2;
    }
    if (options.mode == RUN_HELP) {
        std::fputs(USAGE_TEXT, stdout);
        return 0;
    }
    if (options.mode == RUN_CAPTURE) {
        buildPresentation();
        OfflineClock clock;
        OfflineRange range{options.fps, options.from, options.to};
        return runCapture(options.target, range, clock);
    }
    std::fprintf(stderr, "sablewind: live display is not available in this build\n");
    return 1;
}
