// Images of sizes the operations do not expect: debug builds stop at an assertion, release
// builds work only on the part both images share and never touch a pixel outside an image.
// Under NDEBUG the statements run in this process and their results are checked.
#include "image/image_set.h"
#include "image/pixel_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<uint32_t> pixelsOf(ImageSet& set, int index)
{
    return std::vector<uint32_t>(set.pixels(index), set.pixels(index) + set.pixelCount(index));
}

void number(ImageSet& set, int index, uint32_t base)
{
    uint32_t* p = set.pixels(index);
    for (int i = 0; i < set.pixelCount(index); ++i)
        p[i] = base + uint32_t(i);
}

#ifdef NDEBUG
constexpr bool kClipped = true;
#else
constexpr bool kClipped = false;  // the statements died in a child process; nothing to check here
#endif

TEST(SizeMismatch, CopyFromASmallerSourceCopiesOnlyTheOverlap)
{
    ImageSet set;
    set.setup(320, 200, 0x00EEEEEE);
    set.addBlank(100, 50, 0);
    number(set, 0, 0x00100000);
    EXPECT_DEBUG_DEATH(set.copy(-1, 0), "copy source smaller");
    if (!kClipped)
        return;
    const uint32_t* out = set.pixels(-1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t expected = x < 100 && y < 50 ? 0x00100000u + uint32_t(y * 100 + x) : 0x00EEEEEEu;
            ASSERT_EQ(out[y * 320 + x], expected) << x << "," << y;
        }
}

TEST(SizeMismatch, CopyWindowClipsAWindowThatLeavesTheSource)
{
    struct Case {
        int srcX, srcY;
    };
    for (Case c : {Case{0, 250}, Case{-30, -40}, Case{300, 0}, Case{-400, 0}, Case{0, 2147483000}}) {
        SCOPED_TRACE(testing::Message() << c.srcX << "," << c.srcY);
        ImageSet set;
        set.setup(320, 200, 0x00EEEEEE);
        set.addBlank(320, 300, 0);
        number(set, 0, 0x00100000);
        EXPECT_DEBUG_DEATH(set.copyWindow(-1, 0, c.srcX, c.srcY), "window leaves the source");
        if (!kClipped)
            continue;
        const uint32_t* out = set.pixels(-1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int64_t sx = int64_t(x) + c.srcX, sy = int64_t(y) + c.srcY;
                const bool inside = sx >= 0 && sx < 320 && sy >= 0 && sy < 300;
                const uint32_t expected = inside ? 0x00100000u + uint32_t(sy * 320 + sx) : 0x00EEEEEEu;
                ASSERT_EQ(out[y * 320 + x], expected) << x << "," << y;
            }
    }
}

TEST(SizeMismatch, AddScaledKeepsItsStrideButStopsAtTheDestinationsEnd)
{
    // A 100 × 100 destination holds 10000 pixels: with rows 320 apart the canvas's rows 0..30
    // land whole and row 31 only up to column 79.
    ImageSet set;
    set.setup(320, 200, 0x00010101);
    set.addBlank(100, 100, 0x00202020);
    EXPECT_DEBUG_DEATH(set.addScaled(0, -1, 255), "destination too small");
    if (!kClipped)
        return;
    EXPECT_EQ(pixelsOf(set, 0), std::vector<uint32_t>(10000, 0x00202020));  // 0x01 × 255/256 adds 0
    set.fill(-1, 0x00101010);
    set.addScaled(0, -1, 255);
    EXPECT_EQ(pixelsOf(set, 0), std::vector<uint32_t>(10000, 0x002F2F2F));
}

TEST(SizeMismatch, AddScaledIgnoresSourceColumnsBeyondADestinationRow)
{
    ImageSet set;
    set.setup(320, 200, 0);
    set.addBlank(400, 2, 0x00101010);
    EXPECT_DEBUG_DEATH(set.addScaled(-1, 0, 256), "wider than a destination row");
    if (!kClipped)
        return;
    const uint32_t* out = set.pixels(-1);
    for (int i = 0; i < 64000; ++i)
        ASSERT_EQ(out[i], i < 640 ? 0x000F0F0Fu : 0u) << i;
}

// Each case pairs the canvas (64000 pixels, 0x00404040) with list image 0 (10 × 10 pixels,
// 0xFF808080) in the role the operation needs larger; only the first 100 pixels of the image
// written may change, and all of them do.
TEST(SizeMismatch, WholeImageOperationsWorkOnTheSharedPixelsOnly)
{
    struct Case {
        const char* name;
        std::function<void(ImageSet&)> operation;
        int written;  // -1 canvas, 0 the small image
        const char* assertion;
    };
    const Case cases[] = {
        {"crossfade, small a", [](ImageSet& s) { s.crossfade(-1, 0, -1, 128); }, -1, "crossfade images too small"},
        {"crossfade, small dest", [](ImageSet& s) { s.crossfade(0, -1, -1, 128); }, 0, "crossfade images too small"},
        {"alphaBlend, small dest", [](ImageSet& s) { s.alphaBlend(0, -1); }, 0, "destination smaller"},
        {"alphaBlendLevel, small src", [](ImageSet& s) { s.alphaBlendLevel(-1, 0, 255); }, -1, "source smaller"},
        {"levelDifference, small dest", [](ImageSet& s) { s.levelDifference(0, -1, 255); }, 0, "destination smaller"},
        {"subtractScaled, small dest", [](ImageSet& s) { s.subtractScaled(0, -1, 255); }, 0, "destination smaller"},
        {"copyFromSet, small src", [](ImageSet& s) { s.copyFromSet(-1, s, 0); }, -1, "source smaller"},
        {"addMasked", [](ImageSet& s) { s.canvas.addMasked(s.image(0)); }, -1, "same size"},
        {"subtractImage", [](ImageSet& s) { s.canvas.subtractImage(s.image(0)); }, -1, "same size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSet set;
        set.setup(320, 200, 0x00404040);
        set.addBlank(10, 10, 0xFF808080);
        const std::vector<uint32_t> before = pixelsOf(set, c.written);
        EXPECT_DEBUG_DEATH(c.operation(set), c.assertion);
        if (!kClipped)
            continue;
        const std::vector<uint32_t> after = pixelsOf(set, c.written);
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_EQ(after[i] != before[i], i < 100) << "pixel " << i << std::hex << " now 0x" << after[i];
    }
}

TEST(SizeMismatch, SubtractScaledNeverChangesPixelsBeyondTheDisplaySize)
{
    // Not a clip but part of the arithmetic: the saturating subtract stops at 640 × 480 pixels
    // even when both images are larger.
    ImageSet set;
    set.setup(640, 500, 0x00808080);
    set.addBlank(640, 500, 0x00FFFFFF);
    set.subtractScaled(-1, 0, 255);
    const uint32_t* out = set.pixels(-1);
    for (int i = 0; i < 640 * 500; ++i)
        ASSERT_EQ(out[i], i < DISPLAY_PIXEL_COUNT ? 0u : 0x00808080u) << i;
}

}  // namespace
