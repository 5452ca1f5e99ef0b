/*
 * Finds which captured frame a screenshot shows. readCapturedFrames loads numbered PNG files with
 * their times, and shownTime returns the time whose frame differs least by differenceFromFrame.
 * foggedSandShare stands apart and judges a screenshot by its colours alone.
 */
#include "tests/platform/frame_match.h"

#include "image/image_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

double differenceFromFrame(const Screenshot& screen, const Image& frame)
{
    constexpr int BLOCK = 16;
    // The frame is taken as centred and as large as fits. A 640 × 480 frame on 1280 × 1024 gives
    // scale 2 and offsets 0 and 32, so its first pixel is read at (1, 33).
    const double scale = std::min(double(screen.width) / frame.width, double(screen.height) / frame.height);
    // A shrunk picture is not compared; real differences lie between 0 and 255.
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
                // Sums are compared per block and channel, so differences of opposite sign inside
                // a block cancel out and fine detail weighs little.
                sum += std::abs(shown - drawn) / double(BLOCK * BLOCK);
            }
    return sum / (3.0 * blocks);
}

bool readCapturedFrames(const std::string& folder, double from, double to, int fps, CapturedFrames& out,
                        std::string* reason)
{
    // The small margin keeps rounding from adding a frame at the end time itself: 0 to 1 at 60 fps
    // reads frames 0 to 59.
    for (int i = 0; from + double(i) / fps < to - 1e-9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame_%06d.png", i);
        Image frame;
        if (!readPngFile((folder + name).c_str(), frame, *reason))
            return false;
        out.frames.push_back(std::move(frame));
        out.times.push_back(from + double(i) / fps);
    }
    return true;
}

ShownTime shownTime(const Screenshot& screen, const CapturedFrames& captured, double from, double to)
{
    ShownTime best;
    for (size_t i = 0; i < captured.frames.size(); ++i)
        if (captured.times[i] >= from && captured.times[i] <= to) {
            const double difference = differenceFromFrame(screen, captured.frames[i]);
            // On a tie the earlier frame stays; with no frame in the range the result is a default
            // ShownTime.
            if (difference < best.difference)
                best = {captured.times[i], difference};
        }
    return best;
}

double foggedSandShare(const Screenshot& screen)
{
    int fogged = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const uint32_t p = screen.pixel(x, y);
            const int red = static_cast<int>(p >> 16), blue = static_cast<int>(p & 0xFF);
            // With red at 200, blue must lie between 57 and 199. Black bars fail the test but
            // still count in the total area.
            fogged += red > 60 && blue < red && 100 * blue > 28 * red;
        }
    return double(fogged) / (double(screen.width) * screen.height);
}
