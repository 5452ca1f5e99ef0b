/*
 * Steps through a range at a fixed frame rate and passes each finished picture to a callback. The
 * times drawn follow from the frame number, so they do not depend on how fast the machine renders;
 * real time serves the progress report. Each pass sets demoTime and the caller's clock before
 * drawing, then calls the sink, whose refusal ends the run.
 */
#include "program/offline_render.h"

#include "core/demo_time.h"
#include "core/frame_clock.h"
#include "program/frame_loop.h"
#include "scenes/frame_sets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

long offlineFrameCount(const OfflineRange& range)
{
    // Counted with the formula offlineFrameTime uses: at 60 frames/s, 0 to 0.04 holds three frames
    // (0, 1/60, 2/60). An empty or reversed range gives 0.
    long count = 0;
    while (range.from + static_cast<double>(count) / range.fps < range.to)
        ++count;
    return count;
}

float offlineFrameTime(const OfflineRange& range, long k)
{
    return static_cast<float>(range.from + static_cast<double>(k) / range.fps);
}

static void reportProgress(const char* verb, long done, long total, float t, int startMs, bool final)
{
    static const bool onTerminal = isatty(STDERR_FILENO) != 0;
    const double seconds = (clockMilliseconds() - startMs) / 1000.0;
    // A report within the first millisecond has no elapsed time; the rate is then 0 instead of a
    // division by zero.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0.0;
    if (onTerminal) {
        std::fprintf(stderr, "\r%s frame %ld/%ld  t=%.2f s  %.1f frames/s  %.0f s left   ", verb, done, total, t, rate,
                     left);
        if (final)
            std::fputc('\n', stderr);
    } else {
        std::fprintf(stderr, "%s frame %ld/%ld  t=%.2f s  %.1f frames/s  %.0f s left\n", verb, done, total, t, rate,
                     left);
    }
    std::fflush(stderr);
}

bool renderOffline(const OfflineRange& range, OfflineClock& clock, const FrameSink& sink, const char* verb,
                   std::string* error)
{
    const long total = offlineFrameCount(range);
    const int startMs = clockMilliseconds();
    int lastReportMs = startMs;
    frameClock.start();
    for (long k = 0; k < total; ++k) {
        demoTime = offlineFrameTime(range, k);
        clock.setSeconds(demoTime);
        drawFrame(demoTime, clock, frameLoop);
        if (!sink(OfflineFrame{outputSet.canvas.pixels, screenSet.canvas.pixels, k, demoTime}, error)) {
            // The refused frame is not counted, hence k and not k + 1.
            reportProgress(verb, k, total, demoTime, startMs, true);
            return false;
        }
        const int now = clockMilliseconds();
        if (now - lastReportMs >= 500 || k + 1 == total) {
            lastReportMs = now;
            reportProgress(verb, k + 1, total, demoTime, startMs, k + 1 == total);
        }
    }
    return true;
}
