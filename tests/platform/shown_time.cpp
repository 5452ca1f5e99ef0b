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
    for (int i = 0; from + double(i) / fps < to - 1e-9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", i);
        Image frame;
        if (!readPngFile((folder + name).c_str(), frame, *reason))
            return false;
        out.frames.push_back(std::move(frame));
        out.times.push_back(from + double(i) / fps);
    }
    std::filesystem::remove_all(folder);
    return true;
}

double differenceFromFrame(const Screenshot& screen, const Image& frame)
{
    constexpr int BLOCK = 16;
    const double scale = std::min(double(screen.width) / frame.width, double(screen.height) / frame.height);
    if (scale < 1.0)
        return 1e9;
    const double left0 = (screen.width - frame.width * scale) / 2.0;
    const double top0 = (screen.height - frame.height * scale) / 2.0;
    double sum = 0.0;
    int blocks = 0;
    for (int top = 0; top + BLOCK <= frame.height; top += BLOCK)
        for (int left = 0; left + BLOCK <= frame.width; left += BLOCK, ++blocks)
            for (int shift = 0; shift <= 16; shift += 8) {
                int shown = 0, drawn = 0;
                for (int y = top; y < top + BLOCK; ++y)
                    for (int x = left; x < left + BLOCK; ++x) {
                        const int sx = static_cast<int>(left0 + (x + 0.5) * scale);
                        const int sy = static_cast<int>(top0 + (y + 0.5) * scale);
                        shown += static_cast<int>((screen.pixel(sx, sy) >> shift) & 0xFF);
                        drawn += static_cast<int>((frame.pixels[y * frame.width + x] >> shift) & 0xFF);
                    }
                sum += std::abs(shown - drawn) / double(BLOCK * BLOCK);
            }
    return sum / (3.0 * blocks);
}

ShownTime shownTime(const Screenshot& screen, const CapturedFrames& captured, double from, double to)
{
    ShownTime best;
    for (size_t i = 0; i < captured.frames.size(); ++i)
        if (captured.times[i] >= from && captured.times[i] <= to) {
            const double difference = differenceFromFrame(screen, captured.frames[i]);
            if (difference < best.difference)
                best = {captured.times[i], difference};
        }
    return best;
}

bool lookAtScreen(const XServer& server, const CapturedFrames& captured, double from, double to, ShownMoment& out)
{
    Screenshot shot;
    if (!captureScreen(server, shot))
        return false;
    out.at = std::chrono::steady_clock::now();
    out.shown = shownTime(shot, captured, from, to);
    return true;
}

double seekTolerance(double step)
{
    return std::max(2.5, std::abs(step) * 0.15);
}

double moveSeenOnScreen(const XServer& server, const CapturedFrames& captured, double step, ShownMoment& before,
                        const std::string& what)
{
    // A loaded machine may show the next frame late, so the screen is looked at again for up to
    // three seconds; the time that passes is counted each time.
    ShownMoment after = before;
    double moved = 1e9;
    for (int look = 0; look < 10; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - before.at).count();
        // Where the picture would be after the step and without it, both searched.
        const double from = std::min(before.shown.seconds, before.shown.seconds + step) - 3.0;
        const double to = std::max(before.shown.seconds, before.shown.seconds + step) + passed + 3.0;
        if (!lookAtScreen(server, captured, from, to, after))
            return 1e9;
        moved =
            after.shown.seconds - before.shown.seconds - std::chrono::duration<double>(after.at - before.at).count();
        std::printf("%s: %.1f s to %.1f s: moved %.1f s beyond the time that passed\n", what.c_str(),
                    before.shown.seconds, after.shown.seconds, moved);
        if (std::abs(moved - step) <= seekTolerance(step))
            break;
    }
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
    do {
        if (captureScreen(server, shot) && shows(shot))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

double foggedSandShare(const Screenshot& screen)
{
    int fogged = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const uint32_t p = screen.pixel(x, y);
            const int red = static_cast<int>(p >> 16), blue = static_cast<int>(p & 0xFF);
            fogged += red > 60 && blue < red && 100 * blue > 28 * red;
        }
    return double(fogged) / (double(screen.width) * screen.height);
}
