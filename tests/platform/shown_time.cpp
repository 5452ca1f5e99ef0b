/*
 * Measures how far the displayed picture moves in presentation time, apart from the clock time
 * that passes meanwhile. captureFrames() supplies the reference frames, and lookAtScreen() matches
 * a screenshot against them and stamps it with a steady-clock time. The seek and play checks
 * compare two such looks, passing the latest back through the caller's ShownMoment so that checks
 * can be chained. waitForScreen() needs no reference frames and leaves the judgement to its
 * callback.
 */
#include "tests/platform/shown_time.h"

#include "image/image_loader.h"
#include "run_program.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

bool captureFrames(double from, double to, int fps, CapturedFrames& out, std::string* reason)
{
    const std::string folder = makeTemporaryFolder("live_keys_capture");
    const ProgramResult run = runPresentation({"--capture", folder, "--fps", std::to_string(fps), "--from",
                                               std::to_string(from), "--to", std::to_string(to)});
    if (run.exitStatus != 0) {
        *reason = "the capture failed: " + run.errorText;
        return false;
    }
    if (!readCapturedFrames(folder, from, to, fps, out, reason))
        return false;
    std::filesystem::remove_all(folder);
    return true;
}

bool lookAtScreen(const XServer& server, const CapturedFrames& captured, double from, double to, ShownMoment& out)
{
    Screenshot shot;
    if (!captureScreen(server, shot))
        return false;
    // Stamped before the matching, so that the time spent searching frames does not count as play
    // time.
    out.at = std::chrono::steady_clock::now();
    out.shown = shownTime(shot, captured, from, to);
    return true;
}

double seekTolerance(double step)
{
    // The 15 percent takes over above steps of about 16.7 s: a step of 10 allows 2.5 s, a step of
    // -60 allows 9 s.
    return std::max(2.5, std::abs(step) * 0.15);
}

double moveSeenOnScreen(const XServer& server, const CapturedFrames& captured, double step, ShownMoment& before,
                        const std::string& what)
{
    // A loaded machine may show the next frame late, so the screen is looked at again for up to
    // three seconds; the time that passes is counted each time.
    ShownMoment after = before;
    // An impossible distance, also returned when a key press or screenshot fails, so that a
    // comparison with the step fails too.
    double moved = 1e9;
    for (int look = 0; look < 10; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - before.at).count();
        // Where the picture would be after the step and without it, both searched.
        const double from = std::min(before.shown.seconds, before.shown.seconds + step) - 3.0;
        // From 20 s with a step of -10 and 0.3 s passed, the search runs from 7 to 23.3 s.
        const double to = std::max(before.shown.seconds, before.shown.seconds + step) + passed + 3.0;
        if (!lookAtScreen(server, captured, from, to, after))
            return 1e9;
        // From 20 s to 30.5 s with 0.5 s between the looks gives 10.
        moved =
            after.shown.seconds - before.shown.seconds - std::chrono::duration<double>(after.at - before.at).count();
        std::printf("%s: %.1f s to %.1f s: moved %.1f s beyond the time that passed\n", what.c_str(),
                    before.shown.seconds, after.shown.seconds, moved);
        if (std::abs(moved - step) <= seekTolerance(step))
            break;
    }
    // Updated even when the step was missed, so the next measurement starts from what was last
    // seen.
    before = after;
    return moved;
}

double seekSeenOnScreen(const XServer& server, const CapturedFrames& captured, const std::string& key, double step,
                        ShownMoment& before)
{
    return pressKey(server, key) ? moveSeenOnScreen(server, captured, step, before, key) : 1e9;
}

bool playGoesOn(const XServer& server, const CapturedFrames& captured, ShownMoment& from, double seconds)
{
    // Counted from the earlier look, not from this call: 2 seconds of play must show within 7.
    const auto deadline = from.at + std::chrono::duration<double>(seconds * 2.0 + 3.0);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - from.at).count();
        ShownMoment now;
        if (!lookAtScreen(server, captured, from.shown.seconds - 3.0, from.shown.seconds + passed + 3.0, now))
            return false;
        std::printf("play: %.1f s to %.1f s in %.1f s\n", from.shown.seconds, now.shown.seconds, passed);
        if (now.shown.seconds - from.shown.seconds >= seconds) {
            from = now;
            return true;
        }
    }
    return false;
}

bool waitForScreen(const XServer& server, int timeoutMs, const std::function<bool(const Screenshot&)>& shows)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Screenshot shot;
    // The first look happens even with a timeout of 0, and a failed screenshot just leads to
    // another try.
    do {
        if (captureScreen(server, shot) && shows(shot))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}
