// The dune scene's voxel landscape: one ray per screen column over a 256 × 256 colour map and
// height map, drawn bottom-up as a floating horizon (a sample draws only what rises above
// everything already drawn in its column), with black strokes outlining the ridges and an
// optional fog toward the sky colour.
//
// All map reads stay inside the 256 × 256 maps. Texels are addressed by linear index
// (row × 256 + column), so a +1 neighbour at the end of a row is the first texel of the next
// row, as is the camera-height lookup for a camera x of 256 or more; only indices past the
// map's last texel wrap, to its start (index AND 0xFFFF).
#include "demo/voxel_landscape.h"

#include "3d/math/trunc_to_int.h"
#include "core/portable_math.h"
#include "raster/line.h"

#include <cassert>
#include <cmath>

namespace {

constexpr int COLUMNS = 320;
constexpr int ROWS = 200;
constexpr int SAMPLES = 160;
constexpr float PERSPECTIVE_OFFSET = 92.0f;
constexpr float HEIGHT_SCALE = 160.0f;
constexpr float FOG_START = 68.0f;  // SAMPLES − PERSPECTIVE_OFFSET
constexpr double COLUMN_ANGLE = 0.0032724923474895832;  // π / 960: 320 columns span π/3
constexpr double TURN_PI = 3.14159265359;               // heading step π/64 per turn step
constexpr int TOP_MIN = 2;
constexpr int TOP_MAX = 199;
constexpr int OUTLINE_LENGTH = 8;
constexpr uint32_t FOG_COLOUR = 0x2B3557;
constexpr uint32_t MAP_STRIDE = 256;
constexpr uint32_t MAP_INDEX_MASK = 0xFFFF;  // 256 × 256 texels

// Linear indices of the 2 × 2 texels whose top-left one is at `base`.
struct TexelQuad {
    uint32_t i00, i10, i01, i11;
};

TexelQuad quadAt(uint32_t base)
{
    return TexelQuad{base & MAP_INDEX_MASK, (base + 1) & MAP_INDEX_MASK,
                     (base + MAP_STRIDE) & MAP_INDEX_MASK, (base + MAP_STRIDE + 1) & MAP_INDEX_MASK};
}

// The bilinear weights of the four texels, in quad order. A negative fraction (negative map
// coordinates) extrapolates, as it should.
struct Weights {
    float w00, w10, w01, w11;
};

Weights weightsFor(float fx, float fy)
{
    return Weights{(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
}

float blend(float a, float b, float c, float d, const Weights& w)
{
    return a * w.w00 + b * w.w10 + c * w.w01 + d * w.w11;
}

int channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 255); }

float heightAt(const uint32_t* heightMap, const TexelQuad& q, const Weights& w, uint32_t mask)
{
    return blend(static_cast<float>(heightMap[q.i00] & mask), static_cast<float>(heightMap[q.i10] & mask),
                 static_cast<float>(heightMap[q.i01] & mask), static_cast<float>(heightMap[q.i11] & mask), w);
}

int channelAt(const uint32_t* colourMap, const TexelQuad& q, const Weights& w, int shift)
{
    return truncToInt(blend(static_cast<float>(channel(colourMap[q.i00], shift)),
                            static_cast<float>(channel(colourMap[q.i10], shift)),
                            static_cast<float>(channel(colourMap[q.i01], shift)),
                            static_cast<float>(channel(colourMap[q.i11], shift)), w));
}

int fogged(int value, int fogValue, float f)
{
    return truncToInt(static_cast<float>(fogValue) * f + static_cast<float>(value) * (1.0f - f));
}

int projectedTop(float height, float cameraHeight, float scale)
{
    const int top = truncToInt((height - cameraHeight) * scale);
    if (top >= TOP_MAX) return TOP_MAX;
    if (top < TOP_MIN) return TOP_MIN;
    return top;
}

// Channels may leave 0..255 where the weights extrapolate; they are packed as they are.
uint32_t packColour(int r, int g, int b)
{
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

}  // namespace

float fraction(float x)
{
    return x - std::trunc(x);
}

void drawGradientColumn(uint32_t* pixels, int x, int y0, int y1, uint32_t colourA, uint32_t colourB)
{
    assert(x >= 0 && x < COLUMNS);
    if (y0 == y1 || x < 0 || x >= COLUMNS) return;
    const int first = y0 < y1 ? y0 : y1;
    const int end = y0 < y1 ? y1 : y0;
    const float step = 1.0f / static_cast<float>(end - first + 1);
    const float ra = static_cast<float>(channel(colourA, 16)), rb = static_cast<float>(channel(colourB, 16));
    const float ga = static_cast<float>(channel(colourA, 8)), gb = static_cast<float>(channel(colourB, 8));
    const float ba = static_cast<float>(channel(colourA, 0)), bb = static_cast<float>(channel(colourB, 0));
    float f = 0.0f;
    for (int y = first; y < end; ++y) {
        // Rows outside the image are stepped over; callers keep them inside.
        if (y >= 0 && y < ROWS) {
            const float keep = 1.0f - f;
            pixels[y * COLUMNS + x] = packColour(truncToInt(ra * keep + rb * f),
                                                 truncToInt(ga * keep + gb * f),
                                                 truncToInt(ba * keep + bb * f));
        }
        f += step;
    }
}

void renderVoxelLandscape(uint32_t* target, const uint32_t* colourMap, int colourMapWidth,
                          int colourMapHeight, const uint32_t* heightMap, float camX, float camY,
                          int8_t turnSteps, int fogToggle)
{
    // Both maps are read with a row stride of 256 over 256 × 256 texels.
    assert(static_cast<int64_t>(colourMapWidth) * colourMapHeight >= 65536);
    if (static_cast<int64_t>(colourMapWidth) * colourMapHeight < 65536) return;
    const uint32_t mx = static_cast<uint32_t>(colourMapWidth - 1) & 255;
    const uint32_t my = static_cast<uint32_t>(colourMapHeight - 1) & 255;
    const bool fogOn = fogToggle == 1;

    // The camera floats at the terrain height under it; the coordinates are not masked, the
    // linear index decides.
    const uint32_t cameraBase = static_cast<uint32_t>(truncToInt(camY)) * MAP_STRIDE +
                                static_cast<uint32_t>(truncToInt(camX));
    const float cameraHeight =
        heightAt(heightMap, quadAt(cameraBase), weightsFor(fraction(camX), fraction(camY)), my);

    uint32_t colour = 0;  // carries over from the last sample of one column to the next
    for (int x = 0; x < COLUMNS; ++x) {
        const double theta = x * COLUMN_ANGLE + turnSteps * TURN_PI / 64.0;
        const float dirX = static_cast<float>(portable::cos(theta));
        const float dirY = static_cast<float>(portable::sin(theta));
        int maxTop = 0;
        float height = 0.0f;
        float d = 0.0f;
        for (int sample = 0; sample < SAMPLES; ++sample, d += 1.0f) {
            const float px = dirX * d + camX;
            const float py = dirY * d + camY;
            const float prevHeight = height;
            const uint32_t prevColour = colour;

            const uint32_t i = static_cast<uint32_t>(truncToInt(px)) & mx;
            const uint32_t j = static_cast<uint32_t>(truncToInt(py)) & my;
            const TexelQuad quad = quadAt(j * MAP_STRIDE + i);
            const Weights weights = weightsFor(fraction(px), fraction(py));
            height = heightAt(heightMap, quad, weights, mx);
            int r = channelAt(colourMap, quad, weights, 16);
            int g = channelAt(colourMap, quad, weights, 8);
            int b = channelAt(colourMap, quad, weights, 0);
            if (fogOn) {
                const float f = d >= FOG_START ? (d - FOG_START) / (SAMPLES - FOG_START) : 0.0f;
                r = fogged(r, channel(FOG_COLOUR, 16), f);
                g = fogged(g, channel(FOG_COLOUR, 8), f);
                b = fogged(b, channel(FOG_COLOUR, 0), f);
            }
            colour = packColour(r, g, b);

            const float scale = HEIGHT_SCALE / (d + PERSPECTIVE_OFFSET);
            const int top = projectedTop(height, cameraHeight, scale);
            const int prevTop = projectedTop(prevHeight, cameraHeight, scale);
            if (top > maxTop) {
                maxTop = top;
                // A black stroke up to 8 pixels above the new top outlines the ridge; the ramp
                // paints over the part of it that lies inside the new span.
                drawLine(target, x, 199 - top, x, 199 - prevTop - OUTLINE_LENGTH, 0x000000);
                drawGradientColumn(target, x, 199 - top, 199 - prevTop, colour, prevColour);
            }
        }
    }
}
