// Seeded procedural noise and colour ramps. Everything is a pure function of its arguments and
// a seed, so the generator writes the same bytes on every run.
//
// Tileable noise: a lattice whose coordinates wrap at `period` cells repeats every `period`
// units; an image of size S sampled at x · period / S therefore meets its own left edge.
#pragma once
#include "tools/assets/canvas.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace assets {

// A small deterministic generator (xorshift32) for the generator's own choices.
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    float uniform();  // 0 <= value < 1
    float range(float low, float high);
    int below(int count);  // 0 .. count − 1
};

uint32_t hashCell(int x, int y, uint32_t seed);
float cellValue(int x, int y, uint32_t seed);  // 0..1

// The lattice period along x and along y, in cells; 0 means no wrapping on that axis.
struct Period {
    int x = 0, y = 0;
};

// Smooth value noise in 0..1.
float valueNoise(float x, float y, Period period, uint32_t seed);

// Sum of `octaves` value-noise layers, each twice the frequency and `gain` times the weight of
// the one before, normalised to 0..1. Tileable over `period` units of the first octave.
float fbm(float x, float y, Period period, int octaves, float gain, uint32_t seed);

// Distances to the nearest and second-nearest of one random point per cell (in cell units);
// wraps at `period` cells. The difference of the two draws cell borders (caustics, cracks).
struct CellDistances {
    float nearest = 0.0f, second = 0.0f;
};
CellDistances cellular(float x, float y, int period, uint32_t seed);

// A colour ramp: stops at positions 0..1 in ascending order, linear between them.
struct Ramp {
    std::vector<std::pair<float, Rgba>> stops;
    Rgba at(float t) const;
};

float smoothstep(float edge0, float edge1, float x);
float clamp01(float x);

}  // namespace assets
