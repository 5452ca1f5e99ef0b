/*
 * Decides whether a picture's size and alpha suit its use, and words the refusal. Tests run from
 * general to specific and the first failure is the one reported; an empty string means accepted.
 */
#include "image/picture_needs.h"

namespace {

bool below(int64_t value, int bound)
{
    return bound > 0 && value < bound;
}

bool above(int64_t value, int bound)
{
    return bound > 0 && value > bound;
}

// The order of the cases matters: 1 to 1 reads "1", not "at most 1", and 100 to 16384 reads "at
// least 100" because that maximum is the general limit anyway.
std::string sideText(int minimum, int maximum)
{
    if (minimum <= 0 && maximum <= 0)
        return "any";
    if (minimum > 0 && minimum == maximum)
        return std::to_string(minimum);
    if (maximum <= 0 || maximum >= MAX_PICTURE_SIDE)
        return "at least " + std::to_string(minimum);
    if (minimum <= 1)
        return "at most " + std::to_string(maximum);
    return std::to_string(minimum) + " to " + std::to_string(maximum);
}

std::string useText(const PictureNeeds& needs)
{
    return needs.use ? std::string(" (") + needs.use + ")" : std::string();
}

}  // namespace

std::string pictureRefusal(const PictureNeeds& needs, int64_t width, int64_t height, bool hasAlpha)
{
    const std::string size = std::to_string(width) + "×" + std::to_string(height);
    if (width <= 0 || height <= 0)
        return "picture is " + size + ", which holds no pixel";
    // Both sides are tested before the product, so the multiplication cannot overflow. 5000×4000
    // passes the side limit but is refused for its 20,000,000 pixels, above 16,777,216.
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE || width * height > MAX_PICTURE_PIXELS)
        return "picture is " + size + ", larger than any picture this program reads (at most " +
               std::to_string(MAX_PICTURE_PIXELS) + " pixels)";
    if (below(width, needs.minWidth) || above(width, needs.maxWidth) || below(height, needs.minHeight) ||
        above(height, needs.maxHeight))
        return "picture is " + size + ", needs width " + sideText(needs.minWidth, needs.maxWidth) + " and height " +
               sideText(needs.minHeight, needs.maxHeight) + useText(needs);
    if (needs.alpha && !hasAlpha)
        return "picture has no alpha channel, but its use needs one" + useText(needs);
    return {};
}
