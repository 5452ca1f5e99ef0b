// The voxel landscape: the floating horizon and its outline strokes, fog, the gradient ramps,
// the linear-index map addressing with wrapping past the map's end, and a whole-frame checksum.
#include "effects/voxel_landscape.h"

#include "core/frame_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr uint32_t SKY = 0xDEADBEEF;          // what the scene drew before; untouched where no terrain
constexpr int BOTTOM_ROW = FRAME_HEIGHT - 1;  // projected heights are counted up from here

struct Maps {
    std::vector<uint32_t> colour = std::vector<uint32_t>(256 * 256, 0);
    std::vector<uint32_t> height = std::vector<uint32_t>(256 * 256, 0);
    uint32_t& heightAt(int column, int row) { return height[row * 256 + column]; }
};

// A 320 × 200 target inside a larger buffer: rows below 200 must stay untouched.
struct Target {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(FRAME_WIDTH * (FRAME_HEIGHT + 40), SKY);
    uint32_t at(int x, int y) const { return pixels[y * FRAME_WIDTH + x]; }
    bool rowsBelowUntouched() const
    {
        for (int i = FRAME_PIXEL_COUNT; i < int(pixels.size()); ++i)
            if (pixels[i] != SKY)
                return false;
        return true;
    }
};

void render(Target& target, const Maps& maps, float camX, float camY, int8_t turnSteps = 0, int fogToggle = -1)
{
    renderVoxelLandscape(target.pixels.data(), maps.colour.data(), 256, 256, maps.height.data(), camX, camY, turnSteps,
                         fogToggle);
}

TEST(Fraction, KeepsTheSignOfItsArgument)
{
    EXPECT_FLOAT_EQ(fraction(2.75f), 0.75f);
    EXPECT_FLOAT_EQ(fraction(-2.75f), -0.75f);
    EXPECT_FLOAT_EQ(fraction(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(fraction(3.0e10f), 0.0f);  // beyond the int range: no conversion involved
}

TEST(GradientColumn, RampsFromTheFirstRowAndSkipsTheLast)
{
    for (bool reversed : {false, true}) {
        std::vector<uint32_t> pixels(FRAME_PIXEL_COUNT, SKY);
        // Four rows 10 .. 13, f = 0, 0.2, 0.4, 0.6 (steps of 1 / (4 + 1)), whichever end comes first.
        if (reversed) {
            drawGradientColumn(pixels.data(), 7, 14, 10, 0x000000, 0xFFFFFF);
        } else {
            drawGradientColumn(pixels.data(), 7, 10, 14, 0x000000, 0xFFFFFF);
        }
        EXPECT_EQ(pixels[9 * FRAME_WIDTH + 7], SKY);
        EXPECT_EQ(pixels[10 * FRAME_WIDTH + 7], 0x000000u);
        EXPECT_EQ(pixels[11 * FRAME_WIDTH + 7], 0x333333u);
        EXPECT_EQ(pixels[12 * FRAME_WIDTH + 7], 0x666666u);
        EXPECT_EQ(pixels[13 * FRAME_WIDTH + 7], 0x999999u);
        EXPECT_EQ(pixels[14 * FRAME_WIDTH + 7], SKY);
    }
    std::vector<uint32_t> pixels(FRAME_PIXEL_COUNT, SKY);
    drawGradientColumn(pixels.data(), 7, 50, 50, 0x123456, 0x654321);
    for (uint32_t p : pixels)
        ASSERT_EQ(p, SKY);
}

// Ground level with the camera everywhere: the first sample's top and its predecessor's both
// clamp to 2, so each column gets only the 8-pixel black stroke upward from row 197, and every
// later sample, also at 2, is hidden.
TEST(VoxelLandscape, GroundAtCameraHeightDrawsOnlyTheStroke)
{
    for (uint32_t level : {0u, 120u}) {
        Maps maps;
        for (uint32_t& h : maps.height)
            h = level;
        for (uint32_t& c : maps.colour)
            c = 0x808080;
        Target target;
        render(target, maps, 100.0f, 60.0f, 5, 1);
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            for (int y = 0; y < FRAME_HEIGHT; ++y) {
                const bool stroke = y >= 190 && y <= 197;
                ASSERT_EQ(target.at(x, y), stroke ? 0u : SKY) << "level " << level << " at " << x << "," << y;
            }
        }
    }
}

// Column 0 looks along +x; with whole-number camera coordinates every sample of it reads one
// texel exactly. A single ridge texel at distance d shows the sample's colour at the ramp's top
// row, fogged from distance 68 on toward 0x2B3557 (91/92 of it at the last sample).
TEST(VoxelLandscape, FogBlendsFarSamplesTowardTheSkyColour)
{
    struct Case {
        int distance;
        int fogToggle;
        uint32_t expected;
    };
    const Case cases[] = {
        {159, 1, 0x2A3456},  // 43, 53, 87 × 91/92 truncated
        {159, -1, 0x000000},
        {100, 1, 0x0E121E},  // 32/92 of the way
        {60, 1, 0x000000},   // before the fog starts
    };
    for (const Case& c : cases) {
        Maps maps;
        const int camX = 20, camY = 40;
        maps.heightAt(camX + c.distance, camY) = 255;
        Target target;
        render(target, maps, camX, camY, 0, c.fogToggle);
        const int top = std::min(BOTTOM_ROW, static_cast<int>(255.0f * (160.0f / (c.distance + 92.0f))));
        EXPECT_EQ(target.at(0, BOTTOM_ROW - top), c.expected) << c.distance << " fog " << c.fogToggle;
        if (BOTTOM_ROW - top > 0) {
            EXPECT_EQ(target.at(0, BOTTOM_ROW - top - 1), SKY) << c.distance;
        }
    }
}

// A ridge rising less than 8 pixels above the previous sample keeps part of its black stroke
// above the new top; a taller rise paints over it.
TEST(VoxelLandscape, LowRidgeKeepsAnOutline)
{
    Maps maps;
    for (uint32_t& c : maps.colour)
        c = 0x00C0A060;
    const int camX = 10, camY = 30;
    // Distance 10: height 40 (top 62); distance 11: height 42 (top 65, a rise of 3).
    maps.heightAt(camX + 10, camY) = 40;
    maps.heightAt(camX + 11, camY) = 42;
    Target target;
    render(target, maps, camX, camY);
    const int firstTop = static_cast<int>(40.0f * (160.0f / 102.0f));
    const int secondTop = static_cast<int>(42.0f * (160.0f / 103.0f));
    ASSERT_EQ(firstTop, 62);
    ASSERT_EQ(secondTop, 65);
    // The stroke from row 199 − 65 to row 199 − 62 − 8: five rows above the new top stay black.
    for (int y = BOTTOM_ROW - 62 - 7; y < BOTTOM_ROW - 65; ++y)
        EXPECT_EQ(target.at(0, y), 0u) << y;
    EXPECT_EQ(target.at(0, BOTTOM_ROW - 62 - 8), SKY);
    EXPECT_EQ(target.at(0, BOTTOM_ROW - 65), 0x00C0A060u);  // the ramp starts at the new top
}

// The +1 neighbours follow the linear index: past the map's last texel they wrap to texel 0.
// Column 0's last sample sits at (255.5, 255), between texel 65535 and, one index on, texel 0.
TEST(VoxelLandscape, NeighbourPastTheLastTexelWrapsToTheFirst)
{
    Maps maps;
    maps.heightAt(0, 0) = 255;
    Target target;
    render(target, maps, 96.5f, 255.0f);
    const int top = static_cast<int>(127.5f * (160.0f / 251.0f));  // half of texel 0's height
    EXPECT_NE(target.at(0, BOTTOM_ROW - top), SKY);
    EXPECT_EQ(target.at(0, BOTTOM_ROW - top - 1), SKY);
}

// The camera height reads by linear index without masking its coordinates: at camera x 300
// and y 5 it reads texel 5 × 256 + 300, which is column 44 of row 6.
TEST(VoxelLandscape, CameraHeightUsesTheLinearIndexBeyondColumn255)
{
    Maps maps;
    for (uint32_t& h : maps.height)
        h = 100;
    maps.heightAt(44, 6) = 0;  // the camera sits low, so the terrain at 100 towers over it
    Target target;
    render(target, maps, 300.0f, 5.0f);
    for (int x = 0; x < FRAME_WIDTH; ++x)
        ASSERT_NE(target.at(x, 150), SKY) << x;
}

// Camera positions and headings from the scene's range and beyond: every map read and every
// write stays in bounds (checked by the sanitizer build), and nothing lands below row 199.
TEST(VoxelLandscape, AnyCameraAndHeadingStaysInBounds)
{
    Maps maps;
    std::mt19937 random(3);
    for (uint32_t& h : maps.height)
        h = random();
    for (uint32_t& c : maps.colour)
        c = random();
    const float positions[][2] = {{0.0f, 0.0f},     {346.0f, 0.0f},    {-3.25f, -700.5f},
                                  {255.9f, 255.9f}, {1.0e6f, -2.0e7f}, {65535.5f, 511.5f}};
    for (const auto& p : positions) {
        for (int turn : {-128, -96, -32, 0, 17, 64, 127}) {
            Target target;
            render(target, maps, p[0], p[1], static_cast<int8_t>(turn), 1);
            ASSERT_TRUE(target.rowsBelowUntouched()) << p[0] << "," << p[1] << " turn " << turn;
        }
    }
}

// A whole frame over seeded maps, folded into one hash: any drift in the float arithmetic, the
// sampling order or the drawing rules changes it.
TEST(VoxelLandscape, FrameChecksum)
{
    Maps maps;
    std::mt19937 random(1234);
    // Smooth hills so that many samples become visible.
    for (int j = 0; j < 256; ++j)
        for (int i = 0; i < 256; ++i) {
            const double h = 90 + 60 * std::sin(i * 0.07) * std::cos(j * 0.05) + (random() % 8);
            maps.height[j * 256 + i] = static_cast<uint32_t>(h) | 0xAB00;
            maps.colour[j * 256 + i] = random() & 0x00FFFFFF;
        }
    Target target;
    render(target, maps, 123.25f, 45.75f, 3, 1);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < FRAME_PIXEL_COUNT; ++i)
        hash = (hash ^ target.pixels[i]) * 1099511628211ull;
    int visible = 0;
    for (int i = 0; i < FRAME_PIXEL_COUNT; ++i)
        visible += target.pixels[i] != SKY;
    EXPECT_GT(visible, FRAME_WIDTH * 40);
    EXPECT_EQ(hash, 4715767163953598319ull);
}

}  // namespace
