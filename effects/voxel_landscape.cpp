// The dune scene's voxel landscape: one ray per screen column over a 256 × 256 colour map and
// height map, drawn bottom-up as a floating horizon (a sample draws only what rises above
// everything already drawn in its column), with black strokes outlining the ridges and an
// optional fog toward the sky colour.
//
// All map reads stay inside the 256 × 256 maps. Texels are addressed by linear index
// (row × 256 + column), so a +1 neighbour at the end of a row is the first texel of the next
// row, as is the camera-height lookup for a camera x of 256 or more; only indices past the
// map's last texel wrap, to its start (index AND 0xFFFF).
#include "effects/voxel_landscape.h"

#include "math/trunc_to_int.h"
#include "core/frame_geometry.h"
#include "effects/voxel_ray.h"
#include "core/portable_math.h"
#include "raster/line.h"

#include <cassert>
#include <cmath>

namespace {

constexpr int COLUMNS = FRAME_WIDTH;
constexpr int ROWS = FRAME_HEIGHT;
constexpr int SAMPLES = VOXEL_SAMPLES;
constexpr float PERSPECTIVE_OFFSET = 92.0f;
constexpr float HEIGHT_SCALE = 160.0f;
constexpr float FOG_START = 68.0f;                      // SAMPLES − PERSPECTIVE_OFFSET
constexpr double COLUMN_ANGLE = 0.0032724923474895832;  // π / 960: 320 columns span π/3
constexpr double TURN_PI = 3.14159265359;               // heading step π/64 per turn step
constexpr int OUTLINE_LENGTH = 8;
constexpr uint32_t FOG_COLOUR = 0x2B3557;
constexpr uint32_t MAP_STRIDE = VOXEL_MAP_STRIDE;

// What depends on the distance alone, worked out once per frame: the perspective scale and the
// fog weight of every sample, with the same float operations a sample would do itself.
struct DistanceTable {
    float scale[SAMPLES];
    float fog[SAMPLES];

    explicit DistanceTable(bool fogOn)
    {
        float d = 0.0f;
        for (int sample = 0; sample < SAMPLES; ++sample, d += 1.0f) {
            scale[sample] = HEIGHT_SCALE / (d + PERSPECTIVE_OFFSET);
            fog[sample] = fogOn && d >= FOG_START ? (d - FOG_START) / (SAMPLES - FOG_START) : 0.0f;
        }
    }
};

// The fogged colour of one sample at map coordinates (px, py), by the vector path where the
// frame's rays take it.
struct ColourSampler {
    VoxelColourMap map;
    const VoxelKernels* kernels;
    const DistanceTable* distances;

    uint32_t at(float px, float py, int sample) const
    {
        return kernels->sampleColour(map, px, py, distances->fog[sample]);
    }
};

}  // namespace

float fraction(float x)
{
    return x - std::trunc(x);
}

void drawGradientColumn(uint32_t* pixels, int x, int y0, int y1, uint32_t colourA, uint32_t colourB)
{
    assert(x >= 0 && x < COLUMNS);
    if (y0 == y1 || x < 0 || x >= COLUMNS)
        return;
    int y = y0 < y1 ? y0 : y1;
    const int first = y;
    const int end = y0 < y1 ? y1 : y0;
    const float step = 1.0f / static_cast<float>(end - first + 1);
    float f = 0.0f;
    // Rows above the image are stepped over (the ramp's fraction still advances); callers keep
    // the rows inside.
    for (; y < 0 && y < end; ++y)
        f += step;
    const int last = end < ROWS ? end : ROWS;
    if (y >= last)
        return;
    voxelKernels().gradientRun(pixels + y * COLUMNS + x, last - y, COLUMNS, colourA, colourB, f, step);
}

void renderVoxelLandscape(uint32_t* target, const uint32_t* colourMap, int colourMapWidth, int colourMapHeight,
                          const uint32_t* heightMap, float camX, float camY, int8_t turnSteps, int fogToggle)
{
    // Both maps are read with a row stride of 256 over 256 × 256 texels.
    assert(static_cast<int64_t>(colourMapWidth) * colourMapHeight >= 65536);
    if (static_cast<int64_t>(colourMapWidth) * colourMapHeight < 65536)
        return;
    const uint32_t mx = static_cast<uint32_t>(colourMapWidth - 1) & 255;
    const uint32_t my = static_cast<uint32_t>(colourMapHeight - 1) & 255;
    const bool fogOn = fogToggle == 1;

    // The camera floats at the terrain height under it; the coordinates are not masked, the
    // linear index decides.
    const uint32_t cameraBase =
        static_cast<uint32_t>(truncToInt(camY)) * MAP_STRIDE + static_cast<uint32_t>(truncToInt(camX));
    const float cameraHeight = heightAt(heightMap, quadAt(cameraBase), weightsFor(fraction(camX), fraction(camY)), my);

    const VoxelKernels& kernels = rayVectorApplies(camX, camY) ? voxelKernels() : SCALAR_VOXEL_KERNELS;
    const DistanceTable distances(fogOn);
    const ColourSampler colours{VoxelColourMap{colourMap, mx, my, FOG_COLOUR}, &kernels, &distances};

    // The colour of a sample matters only where a span is drawn (its own and the next
    // sample's), so it is worked out there from the same coordinates instead of at every
    // sample; the first sample of a column takes the last one of the column before.
    uint32_t lastColourOfPreviousColumn = 0;
    float heights[SAMPLES];
    int tops[SAMPLES];
    for (int x = 0; x < COLUMNS; ++x) {
        const double theta = x * COLUMN_ANGLE + turnSteps * TURN_PI / 64.0;
        const float dirX = static_cast<float>(portable::cos(theta));
        const float dirY = static_cast<float>(portable::sin(theta));
        const VoxelRay ray{heightMap, mx, my, dirX, dirY, camX, camY, cameraHeight, distances.scale};
        kernels.sampleRay(ray, heights, tops);

        int maxTop = 0;
        // Rising ground draws at consecutive samples, where one sample's colour is the next
        // one's previous colour: the last one worked out is kept.
        int keptSample = -1;
        uint32_t keptColour = 0;
        for (int sample = 0; sample < SAMPLES; ++sample) {
            const int top = tops[sample];
            if (top <= maxTop)
                continue;
            maxTop = top;
            const float d = static_cast<float>(sample);
            const float prevHeight = sample == 0 ? 0.0f : heights[sample - 1];
            const int prevTop = projectedTop(prevHeight, cameraHeight, distances.scale[sample]);
            uint32_t prevColour = lastColourOfPreviousColumn;
            if (sample > 0)
                prevColour = keptSample == sample - 1
                                 ? keptColour
                                 : colours.at(dirX * (d - 1.0f) + camX, dirY * (d - 1.0f) + camY, sample - 1);
            const uint32_t colour = colours.at(dirX * d + camX, dirY * d + camY, sample);
            keptSample = sample;
            keptColour = colour;
            // A black stroke up to 8 pixels above the new top outlines the ridge; the ramp
            // paints over the part of it that lies inside the new span.
            drawLine(target, x, 199 - top, x, 199 - prevTop - OUTLINE_LENGTH, 0x000000);
            drawGradientColumn(target, x, 199 - top, 199 - prevTop, colour, prevColour);
        }
        const float lastD = static_cast<float>(SAMPLES - 1);
        lastColourOfPreviousColumn =
            keptSample == SAMPLES - 1 ? keptColour : colours.at(dirX * lastD + camX, dirY * lastD + camY, SAMPLES - 1);
    }
}
