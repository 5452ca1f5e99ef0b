// The weighted and saturating whole-image operations against per-channel statements of their
// formulas, on random 320 × 200 images (random top bytes included) at levels across and beyond
// 0..255, and in place.
#include "image/image_set.h"
#include "reference_blends.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

namespace {

// Levels run past both ends of 0..255 so that clamping is exercised too. The int limits catch
// arithmetic done before the clamp: 255 - INT_MIN, for one, does not fit an int.
const int LEVELS[] = {INT_MIN, -1000, -256, -255, -20, -1, 0, 1, 64, 127, 128, 200, 254, 255, 256, 300, 511, INT_MAX};

// List indexes in the order SetUp appends the images; change that order and these must follow.
enum { IMAGE_A = 0, IMAGE_B = 1, IMAGE_DEST = 2 };

// mt19937 gives the same sequence for the same seed on every platform, so a failing pixel can be
// reproduced. The image needs at least four pixels for the fixed extremes.
void fillRandom(ImageSet& set, int index, uint32_t seed)
{
    std::mt19937 random(seed);
    uint32_t* p = set.pixels(index);
    for (int i = 0; i < set.pixelCount(index); ++i)
        p[i] = random();
    // Extremes that random words rarely hit.
    p[0] = 0x00000000;
    p[1] = 0xFFFFFFFF;
    p[2] = 0x00FFFFFF;
    p[3] = 0xFF000000;
}

class BlendFormulas : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.setup(320, 200, 0);
        for (int i = 0; i < 3; ++i)
            set.addBlank(320, 200, 0);
        // Separate seeds keep the three images unrelated, except at pixels 0 to 3, where all of
        // them hold the same extremes: pixel 1 combines full bytes with full bytes.
        fillRandom(set, IMAGE_A, 1);
        fillRandom(set, IMAGE_B, 2);
        fillRandom(set, IMAGE_DEST, 3);
        // Taken once the images are filled. The formulas read these copies, so they still see the
        // original values after an operation has overwritten the image itself.
        a = copyOf(IMAGE_A);
        b = copyOf(IMAGE_B);
        dest = copyOf(IMAGE_DEST);
    }
    std::vector<uint32_t> copyOf(int index)
    {
        return std::vector<uint32_t>(set.pixels(index), set.pixels(index) + set.pixelCount(index));
    }
    void restoreDest() { std::copy(dest.begin(), dest.end(), set.pixels(IMAGE_DEST)); }

    // Runs `operation` on a fresh destination and compares every pixel with `expected(i)`.
    void check(const char* name, int level, const std::function<void()>& operation,
               const std::function<uint32_t(int)>& expected)
    {
        // Earlier checks leave their result in the destination, and formulas such as addScaled
        // read it, so each run starts from the saved pixels. The sources are not restored: an
        // operation must leave them alone.
        restoreDest();
        operation();
        const uint32_t* out = set.pixels(IMAGE_DEST);
        // 64000 is 320 × 200. A failed ASSERT returns from check only, so one bad pixel ends this
        // comparison while the test goes on to the next operation.
        for (int i = 0; i < 64000; ++i)
            ASSERT_EQ(out[i], expected(i)) << name << " level " << level << " pixel " << i << std::hex << " dest "
                                           << dest[i] << " a " << a[i] << " b " << b[i];
    }

    ImageSet set;
    std::vector<uint32_t> a, b, dest;
};

TEST_F(BlendFormulas, EveryOperationMatchesItsPerChannelFormula)
{
    // alphaBlend takes no level, so it runs once and the 0 only fills the failure message.
    check(
        "alphaBlend", 0, [&] { set.alphaBlend(IMAGE_DEST, IMAGE_A); },
        [&](int i) { return reference::alphaBlend(dest[i], a[i]); });
    for (int level : LEVELS) {
        // The formula gets no destination value: the mix of a and b must replace each pixel whole,
        // top byte included.
        check(
            "crossfade", level, [&] { set.crossfade(IMAGE_DEST, IMAGE_A, IMAGE_B, level); },
            [&](int i) { return reference::crossfade(a[i], b[i], level); });
        check(
            "addScaled", level, [&] { set.addScaled(IMAGE_DEST, IMAGE_A, level); },
            [&](int i) { return reference::addScaled(dest[i], a[i], level); });
        check(
            "subtractScaled", level, [&] { set.subtractScaled(IMAGE_DEST, IMAGE_A, level); },
            [&](int i) { return reference::subtractScaled(dest[i], a[i], level); });
        check(
            "alphaBlendLevel", level, [&] { set.alphaBlendLevel(IMAGE_DEST, IMAGE_A, level); },
            [&](int i) { return reference::alphaBlendLevel(dest[i], a[i], level); });
        check(
            "levelDifference", level, [&] { set.levelDifference(IMAGE_DEST, IMAGE_A, level); },
            [&](int i) { return reference::levelDifference(dest[i], a[i], level); });
    }
}

TEST_F(BlendFormulas, InPlaceUseReadsEachPixelBeforeWritingIt)
{
    const int level = 100;
    check(
        "crossfade dest = a", level, [&] { set.crossfade(IMAGE_DEST, IMAGE_DEST, IMAGE_B, level); },
        [&](int i) { return reference::crossfade(dest[i], b[i], level); });
    // crossfade has two sources, so the destination takes the place of each in turn.
    check(
        "crossfade dest = b", level, [&] { set.crossfade(IMAGE_DEST, IMAGE_A, IMAGE_DEST, level); },
        [&](int i) { return reference::crossfade(a[i], dest[i], level); });
    check(
        "addScaled", level, [&] { set.addScaled(IMAGE_DEST, IMAGE_DEST, level); },
        [&](int i) { return reference::addScaled(dest[i], dest[i], level); });
    check(
        "subtractScaled", level, [&] { set.subtractScaled(IMAGE_DEST, IMAGE_DEST, level); },
        [&](int i) { return reference::subtractScaled(dest[i], dest[i], level); });
    check(
        "alphaBlend", level, [&] { set.alphaBlend(IMAGE_DEST, IMAGE_DEST); },
        [&](int i) { return reference::alphaBlend(dest[i], dest[i]); });
    check(
        "alphaBlendLevel", level, [&] { set.alphaBlendLevel(IMAGE_DEST, IMAGE_DEST, level); },
        [&](int i) { return reference::alphaBlendLevel(dest[i], dest[i], level); });
    check(
        "levelDifference", level, [&] { set.levelDifference(IMAGE_DEST, IMAGE_DEST, level); },
        [&](int i) { return reference::levelDifference(dest[i], dest[i], level); });
}

}  // namespace
