/*
 * Random advances a single 32-bit state, so its results depend on call order, whereas the noise
 * functions hash cell coordinates and a seed and can be sampled in any order. valueNoise blends
 * the hashed values of four lattice corners, and fbm layers it. cellular turns the same hash into
 * point positions. Ramp maps a number to a colour.
 */
#include "tools/assets/noise.h"

#include <algorithm>
#include <cmath>

namespace assets {

uint32_t Random::next()
{
    // Zero would map to itself forever, so the state must start nonzero; these steps never turn a
    // nonzero state into zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Random::uniform()
{
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216, below 1.
    return (next() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float low, float high)
{
    return low + (high - low) * uniform();
}

int Random::below(int count)
{
    return static_cast<int>(next() % static_cast<uint32_t>(count));
}

uint32_t hashCell(int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float cellValue(int x, int y, uint32_t seed)
{
    return (hashCell(x, y, seed) >> 8) * (1.0f / 16777215.0f);
}

static int wrapCell(int c, int period)
{
    if (period <= 0)
        return c;
    // The remainder keeps the sign of c: with period 4, cell −1 gives −1, then 3.
    c %= period;
    return c < 0 ? c + period : c;
}

static float fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float valueNoise(float x, float y, Period period, uint32_t seed)
{
    // floor, not a bare cast, keeps negatives right: x = −0.3 lies in cell −1 at fraction 0.7.
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fade(x - fx), ty = fade(y - fy);
    int xa = wrapCell(x0, period.x), xb = wrapCell(x0 + 1, period.x);
    int ya = wrapCell(y0, period.y), yb = wrapCell(y0 + 1, period.y);
    float top = cellValue(xa, ya, seed) + (cellValue(xb, ya, seed) - cellValue(xa, ya, seed)) * tx;
    float bottom = cellValue(xa, yb, seed) + (cellValue(xb, yb, seed) - cellValue(xa, yb, seed)) * tx;
    return top + (bottom - top) * ty;
}

float fbm(float x, float y, Period period, int octaves, float gain, uint32_t seed)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, period, seed + 1013u * i) * weight;
        total += weight;
        weight *= gain;
        x *= 2.0f;
        y *= 2.0f;
        // The period doubles with the coordinates, so every octave repeats over the same original
        // span; 0 stays unwrapped.
        period = Period{period.x * 2, period.y * 2};
    }
    return sum / total;
}

CellDistances cellular(float x, float y, int period, uint32_t seed)
{
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    CellDistances d{9.0f, 9.0f};
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            int gx = cx + ox, gy = cy + oy;
            // Only the hash uses wrapped cells; the point keeps its unwrapped position, so
            // distances stay correct across the seam.
            uint32_t h = hashCell(wrapCell(gx, period), wrapCell(gy, period), seed);
            float px = gx + (h & 0xFFFF) / 65535.0f;
            float py = gy + (h >> 16) / 65535.0f;
            float dist = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (dist < d.nearest) {
                d.second = d.nearest;
                d.nearest = dist;
            } else if (dist < d.second) {
                d.second = dist;
            }
        }
    }
    return d;
}

Rgba Ramp::at(float t) const
{
    if (t <= stops.front().first)
        return stops.front().second;
    // Of two stops at one position, the earlier colours that exact t and the later takes over just
    // above it, giving a hard edge.
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            float span = stops[i].first - stops[i - 1].first;
            float k = span > 0.0f ? (t - stops[i - 1].first) / span : 1.0f;
            return mix(stops[i - 1].second, stops[i].second, k);
        }
    }
    return stops.back().second;
}

float smoothstep(float edge0, float edge1, float x)
{
    // The edges must differ; reversed edges give a falling curve.
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float clamp01(float x)
{
    return std::min(1.0f, std::max(0.0f, x));
}

}  // namespace assets
