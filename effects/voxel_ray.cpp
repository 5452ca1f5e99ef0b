// The voxel kernels' plain table and the choice of table, made once per process. The vector
// tables work with the plain path's float operations in the same order, lane by lane; their
// conversions differ from truncToInt only past the int range, which rayVectorApplies rules out
// for the whole frame.
#include "effects/voxel_ray.h"

#include "core/kernel_registry.h"

#include <cmath>
#include <cstddef>

namespace {

void sampleRayPlain(const VoxelRay& ray, float* heights, int* tops)
{
    float d = 0.0f;
    for (int sample = 0; sample < VOXEL_SAMPLES; ++sample, d += 1.0f) {
        const float px = ray.dirX * d + ray.camX;
        const float py = ray.dirY * d + ray.camY;
        const uint32_t i = static_cast<uint32_t>(truncToInt(px)) & ray.mx;
        const uint32_t j = static_cast<uint32_t>(truncToInt(py)) & ray.my;
        const float fx = px - std::trunc(px);
        const float fy = py - std::trunc(py);
        const float height = heightAt(ray.heightMap, quadAt(j * VOXEL_MAP_STRIDE + i), weightsFor(fx, fy), ray.mx);
        heights[sample] = height;
        tops[sample] = projectedTop(height, ray.cameraHeight, ray.scales[sample]);
    }
}

}  // namespace

bool rayVectorApplies(float camX, float camY)
{
    // Samples reach 159 cells from the camera; far inside ±2^31 (false for NaN too).
    const float limit = 16777216.0f;
    return std::fabs(camX) < limit && std::fabs(camY) < limit;
}

namespace {

int channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 255);
}

int channelAt(const uint32_t* map, const TexelQuad& q, const Weights& w, int shift)
{
    return truncToInt(
        blend(static_cast<float>(channel(map[q.i00], shift)), static_cast<float>(channel(map[q.i10], shift)),
              static_cast<float>(channel(map[q.i01], shift)), static_cast<float>(channel(map[q.i11], shift)), w));
}

int fogged(int value, int fogValue, float f)
{
    return truncToInt(static_cast<float>(fogValue) * f + static_cast<float>(value) * (1.0f - f));
}

uint32_t packColour(int r, int g, int b)
{
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

uint32_t sampleColourPlain(const VoxelColourMap& map, float px, float py, float fog)
{
    const uint32_t i = static_cast<uint32_t>(truncToInt(px)) & map.mx;
    const uint32_t j = static_cast<uint32_t>(truncToInt(py)) & map.my;
    const TexelQuad quad = quadAt(j * VOXEL_MAP_STRIDE + i);
    const Weights weights = weightsFor(px - std::trunc(px), py - std::trunc(py));
    int r = channelAt(map.pixels, quad, weights, 16);
    int g = channelAt(map.pixels, quad, weights, 8);
    int b = channelAt(map.pixels, quad, weights, 0);
    if (fog != 0.0f) {
        r = fogged(r, channel(map.fogColour, 16), fog);
        g = fogged(g, channel(map.fogColour, 8), fog);
        b = fogged(b, channel(map.fogColour, 0), fog);
    }
    return packColour(r, g, b);
}

void gradientRunPlain(uint32_t* p, int count, int stride, uint32_t colourA, uint32_t colourB, float f, float step)
{
    for (uint32_t* const end = p + static_cast<std::ptrdiff_t>(count) * stride; p != end; p += stride, f += step) {
        uint32_t pixel = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int mixed = truncToInt(static_cast<float>(channel(colourA, shift)) * (1.0f - f) +
                                         static_cast<float>(channel(colourB, shift)) * f);
            pixel |= static_cast<uint32_t>(mixed < 0 ? 0 : (mixed > 255 ? 255 : mixed)) << shift;
        }
        *p = pixel;
    }
}

}  // namespace

const VoxelKernels SCALAR_VOXEL_KERNELS = {sampleRayPlain, sampleColourPlain, gradientRunPlain};

namespace {

// No AVX2 table: the texel reads, one at a time, bound the rays.
const KernelTables<VoxelKernels> TABLES = {&SCALAR_VOXEL_KERNELS, SSE2_TABLE(SSE2_VOXEL_KERNELS), nullptr,
                                           NEON_TABLE(NEON_VOXEL_KERNELS)};

}  // namespace

const VoxelKernels* voxelKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

const VoxelKernels& voxelKernels()
{
    static const VoxelKernels& chosen = chosenKernels(TABLES);
    return chosen;
}
