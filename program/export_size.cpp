/*
 * Reads the text of --size into checked dimensions and works out where the 320x200 picture lies in
 * the exported frame. parseExportSize settles the limits; layoutForSize then centres the picture
 * in the full frame, while layoutForClip shrinks the frame to the picture. Both layouts take a
 * width of 0 as no size given.
 */
#include "program/export_size.h"

#include "core/frame_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A whole number of at most five digits, nothing else: "0x10", "+5" and " 7" are refused.
bool parseDimension(const std::string& text, int* value)
{
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    *value = std::atoi(text.c_str());
    return true;
}

int largestScale(ExportSize size)
{
    // The smaller quotient wins so that the picture fits both ways: 1920x1080 gives 6 and 5, so
    // the scale is 5, a picture of 1600x1000 with margins of 160 and 40.
    return std::max(1, std::min(size.width / FRAME_WIDTH, size.height / FRAME_HEIGHT));
}

}  // namespace

bool parseExportSize(const std::string& text, ExportSize* size, std::string* reason)
{
    if (text == "1080p") {
        *size = ExportSize{1920, 1080};
        return true;
    }
    if (text == "2160p") {
        *size = ExportSize{3840, 2160};
        return true;
    }
    // Splits at the first x; in 640x480x2 the rest, 480x2, is not all digits and is refused.
    const size_t cross = text.find('x');
    ExportSize parsed;
    if (cross == std::string::npos || !parseDimension(text.substr(0, cross), &parsed.width) ||
        !parseDimension(text.substr(cross + 1), &parsed.height)) {
        *reason = "needs WIDTHxHEIGHT (such as 1920x1080), 1080p or 2160p";
        return false;
    }
    if (parsed.width < FRAME_WIDTH || parsed.height < FRAME_HEIGHT) {
        *reason = "must be at least 320x200, the picture's own size";
        return false;
    }
    if (parsed.width > MAX_EXPORT_WIDTH || parsed.height > MAX_EXPORT_HEIGHT) {
        *reason = "must be at most 7680x4320";
        return false;
    }
    // yuv420p, which H.264 files for sharing use, has one colour sample per 2 × 2 pixels.
    if (parsed.width % 2 != 0 || parsed.height % 2 != 0) {
        *reason = "needs an even width and height";
        return false;
    }
    *size = parsed;
    return true;
}

FrameLayout layoutForSize(ExportSize size)
{
    // The closing true is screenAsShown, by which containerSettings picks the screen's own H.264
    // settings; the general path below would lose that.
    if (size.width == 0 || (size.width == SCREEN_WIDTH && size.height == SCREEN_HEIGHT))
        return FrameLayout{SCREEN_WIDTH, SCREEN_HEIGHT, 2, 0, LETTERBOX_ROWS, true};
    const int scale = largestScale(size);
    return FrameLayout{size.width,
                       size.height,
                       scale,
                       (size.width - FRAME_WIDTH * scale) / 2,
                       (size.height - FRAME_HEIGHT * scale) / 2,
                       false};
}

FrameLayout layoutForClip(ExportSize size)
{
    const int scale = size.width == 0 ? 1 : largestScale(size);
    return FrameLayout{FRAME_WIDTH * scale, FRAME_HEIGHT * scale, scale, 0, 0, false};
}
