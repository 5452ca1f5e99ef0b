// The frame as the H.264 encoder takes it: BT.601 limited-range luma and chroma against the
// formula with real coefficients, and the planes laid out where ffmpeg's yuv420p reads them.
#include "program/yuv420_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Colour {
    int r, g, b;
};

// The definition: BT.601 weights, luma scaled into 16–235 and chroma into 16–240.
double referenceLuma(double r, double g, double b)
{
    return 16.0 + 219.0 / 255.0 * (0.299 * r + 0.587 * g + 0.114 * b);
}
double referenceBlueDifference(double r, double g, double b)
{
    return 128.0 + 224.0 / 255.0 * (-0.168736 * r - 0.331264 * g + 0.5 * b);
}
double referenceRedDifference(double r, double g, double b)
{
    return 128.0 + 224.0 / 255.0 * (0.5 * r - 0.418688 * g - 0.081312 * b);
}

uint32_t pixelOf(Colour c)
{
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// Rounded to the nearest integer, except that a value within a hair of a half may go either
// way (the integer weights are rounded once).
void expectRounded(int got, double exact, const char* what, Colour c)
{
    const double distanceToHalf = std::fabs(exact - std::floor(exact) - 0.5);
    if (distanceToHalf < 0.02)
        EXPECT_NEAR(got, exact, 0.52) << what << " of " << c.r << "," << c.g << "," << c.b;
    else
        EXPECT_EQ(got, static_cast<int>(std::lround(exact))) << what << " of " << c.r << "," << c.g << "," << c.b;
}

TEST(Yuv420Frame, CornersOfTheColourCubeGiveTheNominalValues)
{
    struct Case {
        Colour colour;
        int y, cb, cr;
    };
    const Case cases[] = {
        {{0, 0, 0}, 16, 128, 128},     {{255, 255, 255}, 235, 128, 128}, {{255, 0, 0}, 81, 90, 240},
        {{0, 255, 0}, 145, 54, 34},    {{0, 0, 255}, 41, 240, 110},      {{255, 255, 0}, 210, 16, 146},
        {{0, 255, 255}, 170, 166, 16}, {{255, 0, 255}, 106, 202, 222},   {{128, 128, 128}, 126, 128, 128},
        {{1, 1, 1}, 17, 128, 128},     {{254, 254, 254}, 234, 128, 128},
    };
    for (const Case& c : cases) {
        const Colour k = c.colour;
        SCOPED_TRACE(testing::Message() << k.r << "," << k.g << "," << k.b);
        EXPECT_EQ(lumaOf(pixelOf(k)), c.y);
        EXPECT_EQ(blueDifferenceOfSums(4 * k.r, 4 * k.g, 4 * k.b), c.cb);
        EXPECT_EQ(redDifferenceOfSums(4 * k.r, 4 * k.g, 4 * k.b), c.cr);
    }
}

TEST(Yuv420Frame, EveryGreyHasNoColourAndLumaFollowsTheFormula)
{
    for (int v = 0; v < 256; ++v) {
        const Colour grey{v, v, v};
        EXPECT_EQ(blueDifferenceOfSums(4 * v, 4 * v, 4 * v), 128) << v;
        EXPECT_EQ(redDifferenceOfSums(4 * v, 4 * v, 4 * v), 128) << v;
        expectRounded(lumaOf(pixelOf(grey)), referenceLuma(v, v, v), "luma", grey);
    }
}

TEST(Yuv420Frame, RandomColoursAndBlockMeansFollowTheFormula)
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 20000; ++i) {
        const Colour c{byte(random), byte(random), byte(random)};
        expectRounded(lumaOf(pixelOf(c)), referenceLuma(c.r, c.g, c.b), "luma", c);
        // Sums of four different pixels: the chroma of their mean.
        Colour sum{0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            sum.r += byte(random);
            sum.g += byte(random);
            sum.b += byte(random);
        }
        expectRounded(blueDifferenceOfSums(sum.r, sum.g, sum.b),
                      referenceBlueDifference(sum.r / 4.0, sum.g / 4.0, sum.b / 4.0), "Cb", sum);
        expectRounded(redDifferenceOfSums(sum.r, sum.g, sum.b),
                      referenceRedDifference(sum.r / 4.0, sum.g / 4.0, sum.b / 4.0), "Cr", sum);
    }
}

// A 6 × 4 frame whose six 2 × 2 blocks each hold a different mix: every sample must land in
// its plane at its place, and a block's chroma must be its own four pixels' mean.
TEST(Yuv420Frame, PlanesAreLaidOutAsYuv420p)
{
    constexpr int W = 6, H = 4;
    std::vector<uint32_t> frame(W * H);
    std::mt19937 random(7);
    for (uint32_t& p : frame)
        p = random() & 0x00ffffff;
    frame[0] = frame[1] = frame[W] = frame[W + 1] = 0x00ff0000;  // the first block pure red
    frame[3 * W + 5] = 0xff000000 | frame[3 * W + 5];            // a stray top byte is not colour
    std::vector<uint8_t> out(yuv420FrameBytes(W, H) + 1, 0xAB);  // one guard byte
    packFrameYuv420(frame.data(), W, H, out.data());

    const uint8_t* lumaPlane = out.data();
    const uint8_t* cbPlane = lumaPlane + W * H;
    const uint8_t* crPlane = cbPlane + (W / 2) * (H / 2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            EXPECT_EQ(lumaPlane[y * W + x], lumaOf(frame[y * W + x] & 0x00ffffff)) << x << "," << y;
    for (int by = 0; by < H / 2; ++by) {
        for (int bx = 0; bx < W / 2; ++bx) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint32_t p = frame[(2 * by + dy) * W + 2 * bx + dx];
                    r += (p >> 16) & 0xff;
                    g += (p >> 8) & 0xff;
                    b += p & 0xff;
                }
            EXPECT_EQ(cbPlane[by * (W / 2) + bx], blueDifferenceOfSums(r, g, b)) << bx << "," << by;
            EXPECT_EQ(crPlane[by * (W / 2) + bx], redDifferenceOfSums(r, g, b)) << bx << "," << by;
        }
    }
    EXPECT_EQ(lumaPlane[0], 81);
    EXPECT_EQ(cbPlane[0], 90);
    EXPECT_EQ(crPlane[0], 240);
    EXPECT_EQ(out.back(), 0xAB) << "wrote past the frame";
}

}  // namespace
