#include "platform/desktop/frame_pacer.h"

namespace {

// More presents than this many times the refresh rate over a second: the retrace wait is not real.
constexpr double RETRACE_DOUBT_FACTOR = 1.5;

// How far behind the schedule the loop may fall and still catch up: a busy machine wakes a
// sleeper several milliseconds late now and then, and forgetting those delays at once would
// cost a quarter of the frames. Further behind (a seek, a stall) the schedule starts afresh.
constexpr double CATCH_UP_PERIODS = 4.0;

}  // namespace

void FramePacer::restart()
{
    *this = FramePacer();
}

double FramePacer::delayAfterPresent(double now, int refreshRate, bool retraceWait)
{
    const int rate = refreshRate > 0 ? refreshRate : DEFAULT_REFRESH_RATE;
    if (retraceWait && !retraceDoubted) {
        if (checkPresents == 0)
            checkStart = now;
        ++checkPresents;
        const double span = now - checkStart;
        if (span >= 1.0) {
            // The first present of the span opened it, so the span holds one fewer intervals.
            retraceDoubted = checkPresents - 1 > RETRACE_DOUBT_FACTOR * rate * span;
            checkPresents = 0;
        }
        if (!retraceDoubted)
            return 0.0;
    }
    const double period = 1.0 / rate;
    if (due <= 0.0)
        due = now;
    due += period;
    // Lateness is made up on the next frames, so the rate holds; a loop that fell far behind
    // starts the next frame at once and counts from there.
    if (now - due > CATCH_UP_PERIODS * period)
        due = now;
    return due > now ? due - now : 0.0;
}
