// ImageSet::waterRipple: a still surface shows the texture, one raised height spreads to its
// neighbours and bends and lights the picture around it, steep slopes saturate to white, and a
// sample past the texture's last pixel stays on it.
#include "core/frame_geometry.h"
#include "image/image_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kW = FRAME_WIDTH;
constexpr int kH = FRAME_HEIGHT;
constexpr uint32_t kUnwritten = 0xDEADBEEF;
constexpr uint32_t kGuard = 0x00ABCDEF;

// Set images: 0 and 1 the two height fields, 2 the texture; the canvas is the destination.
// Channels stay below 56 so a light of 200 never saturates: red 7, green y mod 50, blue
// x mod 50.
struct WaterScene {
    ImageSet set;
    std::vector<uint32_t> textureStorage;  // the texture, then guard words after it

    WaterScene()
    {
        set.setup(kW, kH, kUnwritten);
        set.addBlank(kW, kH, 0);
        set.addBlank(kW, kH, 0);
        set.addBlank(kW, kH, 0);
        textureStorage.assign(kW * kH + 4096, kGuard);
        set.image(2).pixels = textureStorage.data();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                textureStorage[y * kW + x] = texel(x, y);
    }

    static uint32_t texel(int x, int y) { return 0x070000u | (uint32_t(y % 50) << 8) | uint32_t(x % 50); }

    uint32_t height(int index, int x, int y) { return set.pixels(index)[y * kW + x]; }
    uint32_t out(int x, int y) { return set.pixels(-1)[y * kW + x]; }
    void ripple(int shade) { set.waterRipple(-1, 0, 1, 2, shade); }
};

uint32_t lighten(uint32_t pixel, int light)
{
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int channel = int((pixel >> shift) & 0xFF) + light;
        result |= uint32_t(channel > 255 ? 255 : channel) << shift;
    }
    return result;
}

TEST(WaterRipple, StillWaterShowsTheTextureInsideTheBorder)
{
    WaterScene scene;
    // Only the low byte is a height: these are all 0.
    scene.set.fill(0, 0xABCDEF00);
    scene.set.fill(1, 0x12345600);
    scene.ripple(2);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool border = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
            ASSERT_EQ(scene.out(x, y), border ? kUnwritten : WaterScene::texel(x, y)) << "x " << x << " y " << y;
            // The stepped field is written back as plain heights; its border is left as it was.
            if (!border) {
                ASSERT_EQ(scene.height(1, x, y), 0u) << "x " << x << " y " << y;
            }
        }
    // The swap moved the newest state (B) to A and the older one, with its border, to B.
    EXPECT_EQ(scene.height(0, 5, 5), 0x12345600u);
    EXPECT_EQ(scene.height(1, 0, 0), 0xABCDEF00u);
}

TEST(WaterRipple, OneRaisedHeightSpreadsAndBendsThePicture)
{
    // Height 200 at (60, 10) in the newest field B; everything else still.
    for (int shade : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "shade " << shade);
        WaterScene scene;
        scene.set.pixels(1)[10 * kW + 60] = 200;
        scene.ripple(shade);

        // The step: neighbours get 200 / 2 × 0.99 → 99, the raised pixel itself 0; the state
        // it started from is now in A.
        EXPECT_EQ(scene.height(1, 59, 10), 99u);
        EXPECT_EQ(scene.height(1, 61, 10), 99u);
        EXPECT_EQ(scene.height(1, 60, 9), 99u);
        EXPECT_EQ(scene.height(1, 60, 11), 99u);
        EXPECT_EQ(scene.height(1, 60, 10), 0u);
        EXPECT_EQ(scene.height(1, 62, 10), 0u);
        EXPECT_EQ(scene.height(0, 60, 10), 200u);

        // The render of the state on entry. Right of the peak the slope is 200: sampled 200
        // columns further right and lit by 200 × shade (white at shade 4). Left of it and
        // above it the slope is negative and counts as 0.
        EXPECT_EQ(scene.out(61, 10), lighten(WaterScene::texel(261, 10), 200 * shade));
        EXPECT_EQ(scene.out(59, 10), WaterScene::texel(59, 10));
        EXPECT_EQ(scene.out(60, 9), WaterScene::texel(60, 9));
        EXPECT_EQ(scene.out(100, 100), WaterScene::texel(100, 100));
        if (shade == 4) {
            EXPECT_EQ(scene.out(61, 10), 0xFFFFFFu);
        }
        // Below the peak the slope 200 is held to 199 rows: row 11 + 199 lies past the
        // texture, so the sample stays on its last pixel (unlit, the horizontal slope is 0).
        EXPECT_EQ(scene.out(60, 11), WaterScene::texel(kW - 1, kH - 1));
    }
}

TEST(WaterRipple, TwoCallsCarryTheWaveOn)
{
    // The second call steps from the first call's result: the ring of 99s moves outward.
    WaterScene scene;
    scene.set.pixels(1)[100 * kW + 160] = 200;
    scene.ripple(2);
    scene.ripple(2);
    // At (162, 100): neighbours (161, 100) = 99, others 0 → 99 / 2 = 49, minus the older 0,
    // × 0.99 → 48. At the old peak: four 99s / 2 = 198, minus 200 → below 0 → 0.
    EXPECT_EQ(scene.height(1, 162, 100), 48u);
    EXPECT_EQ(scene.height(1, 160, 100), 0u);
    EXPECT_EQ(scene.height(0, 161, 100), 99u);
}

}  // namespace
