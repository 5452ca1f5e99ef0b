// Set-up shared by the benchmarks of whole-image operations: filling images of a set with
// seeded noise, and the timing loop that runs one operation on the set per iteration.
// Header-only, since every bench/*.cpp is a program of its own.
#pragma once
#include "image/image_set.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <random>

// Every pixel of each listed image gets random() & mask, image after image, so a caller that
// goes on drawing from the same generator sees one reproducible sequence.
inline void fillWithNoise(ImageSet& set, std::initializer_list<int> indices, std::mt19937& random, uint32_t mask)
{
    for (int index : indices) {
        uint32_t* p = set.pixels(index);
        for (int n = 0; n < set.pixelCount(index); ++n)
            p[n] = static_cast<uint32_t>(random()) & mask;
    }
}

// Runs operation(set) once per iteration; items processed are the canvas's pixels.
template <typename Operation> void runOnSet(benchmark::State& state, ImageSet& set, Operation operation)
{
    for (auto _ : state) {
        operation(set);
        benchmark::DoNotOptimize(set.pixels(-1)[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * set.pixelCount(-1));
}
