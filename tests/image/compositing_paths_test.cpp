// Every compositing table this CPU can run (scalar, SSE2, AVX2, NEON) gives the same bytes as the
// per-channel formulas: on random data, on spans that end part-way into a vector or start off
// its alignment, and on the corners where the arithmetic saturates or vanishes.
#include "image/compositing_kernels.h"
#include "expected_simd_paths.h"
#include "reference_blends.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Path {
    SimdLevel level;
    const CompositingKernels* kernels;
};

// The scalar table and every vector table this build and CPU must offer, each checked to be there.
std::vector<Path> availablePaths()
{
    std::vector<Path> paths = {{SimdLevel::Scalar, &SCALAR_COMPOSITING_KERNELS}};
    for (const auto& [level, kernels] : expectedVectorTables(compositingKernelsFor))
        paths.push_back({level, kernels});
    return paths;
}

// Lengths around the vector widths (4 and 8 pixels) and a whole 320-pixel row.
const int SPAN_LENGTHS[] = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 320};
const int LEVELS[] = {0, 1, 127, 128, 200, 254, 255};

struct Inputs {
    const char* name;
    std::vector<uint32_t> dest, a, b;
};

// Random words, then the corners: all 0, all 255 (every byte), and pairs that saturate an add
// (bright onto bright) or a subtraction (bright off dark), with alpha 0 and 255 sources.
std::vector<Inputs> inputSets(int length)
{
    std::mt19937 random(uint32_t(length) * 7919u + 1);
    auto noise = [&] {
        std::vector<uint32_t> v(size_t(length) + 1);
        for (uint32_t& p : v)
            p = uint32_t(random());
        return v;
    };
    auto filled = [&](uint32_t value) { return std::vector<uint32_t>(size_t(length) + 1, value); };
    std::vector<Inputs> sets;
    sets.push_back({"random", noise(), noise(), noise()});
    sets.push_back({"all 0", filled(0), filled(0), filled(0)});
    sets.push_back({"all 255", filled(0xFFFFFFFFu), filled(0xFFFFFFFFu), filled(0xFFFFFFFFu)});
    sets.push_back({"bright onto bright", filled(0x80F0FF7Fu), filled(0xFFFFFFFFu), filled(0x00FFFFFFu)});
    sets.push_back({"bright off dark", filled(0x7F010000u), filled(0xFFFFFFFFu), filled(0x00000000u)});
    sets.push_back({"transparent source", noise(), filled(0x00FFFFFFu), noise()});
    return sets;
}

using Kernel = std::function<void(const CompositingKernels&, uint32_t* out, const uint32_t* a, const uint32_t* b,
                                  int count, uint32_t level)>;
using Formula = std::function<uint32_t(uint32_t dest, uint32_t a, uint32_t b, int level)>;

struct Operation {
    const char* name;
    Kernel run;
    Formula expected;
};

const Operation OPERATIONS[] = {
    {"crossfade",
     [](const CompositingKernels& k, uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t level) {
         k.crossfade(out, a, b, n, level);
     },
     [](uint32_t, uint32_t a, uint32_t b, int level) { return reference::crossfade(a, b, level); }},
    {"alphaBlend",
     [](const CompositingKernels& k, uint32_t* out, const uint32_t* a, const uint32_t*, int n, uint32_t level) {
         k.alphaBlend(out, a, n, level);
     },
     [](uint32_t d, uint32_t a, uint32_t, int level) { return reference::alphaBlendLevel(d, a, level); }},
    {"addScaled",
     [](const CompositingKernels& k, uint32_t* out, const uint32_t* a, const uint32_t*, int n, uint32_t level) {
         k.addScaled(out, a, n, level);
     },
     [](uint32_t d, uint32_t a, uint32_t, int level) { return reference::addScaled(d, a, level); }},
    {"subtractScaled",
     [](const CompositingKernels& k, uint32_t* out, const uint32_t* a, const uint32_t*, int n, uint32_t level) {
         k.subtractScaled(out, a, n, level);
     },
     [](uint32_t d, uint32_t a, uint32_t, int level) { return reference::subtractScaled(d, a, level); }},
};

TEST(CompositingPaths, EveryPathGivesTheFormulasBytes)
{
    for (const Path& path : availablePaths())
        for (const Operation& op : OPERATIONS)
            for (int length : SPAN_LENGTHS)
                for (const Inputs& in : inputSets(length))
                    for (int level : LEVELS)
                        // Offset 1 starts every pointer one pixel off a vector's alignment.
                        for (int offset : {0, 1}) {
                            std::vector<uint32_t> out(in.dest);
                            const uint32_t guard = out[0] ^ 0x5A5A5A5Au;
                            out.push_back(guard);  // must survive: nothing is written past the span
                            op.run(*path.kernels, out.data() + offset, in.a.data() + offset, in.b.data() + offset,
                                   length - offset < 0 ? 0 : length - offset, uint32_t(level));
                            const std::string where = std::string(simdLevelName(path.level)) + " " + op.name + " " +
                                                      in.name + " length " + std::to_string(length) + " level " +
                                                      std::to_string(level) + " offset " + std::to_string(offset);
                            for (int i = 0; i < length; ++i) {
                                const uint32_t want =
                                    i < offset ? in.dest[i] : op.expected(in.dest[i], in.a[i], in.b[i], level);
                                ASSERT_EQ(out[i], want) << where << " pixel " << i;
                            }
                            ASSERT_EQ(out[length], in.dest[length]) << where << ": wrote past the span";
                            ASSERT_EQ(out.back(), guard) << where;
                        }
}

// The blends run in place: the destination is also a source.
TEST(CompositingPaths, InPlaceSpansReadEachPixelBeforeWritingIt)
{
    std::mt19937 random(5);
    std::vector<uint32_t> start(45), other(45);
    for (size_t i = 0; i < start.size(); ++i) {
        start[i] = uint32_t(random());
        other[i] = uint32_t(random());
    }
    const int n = int(start.size());
    for (const Path& path : availablePaths()) {
        const char* name = simdLevelName(path.level);
        std::vector<uint32_t> out(start);
        path.kernels->crossfade(out.data(), out.data(), other.data(), n, 90);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i], reference::crossfade(start[i], other[i], 90)) << name << " crossfade into a, pixel " << i;
        out = start;
        path.kernels->crossfade(out.data(), other.data(), out.data(), n, 90);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i], reference::crossfade(other[i], start[i], 90)) << name << " crossfade into b, pixel " << i;
        out = start;
        path.kernels->alphaBlend(out.data(), out.data(), n, 255);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i], reference::alphaBlend(start[i], start[i])) << name << " alphaBlend, pixel " << i;
        out = start;
        path.kernels->addScaled(out.data(), out.data(), n, 200);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i], reference::addScaled(start[i], start[i], 200)) << name << " addScaled, pixel " << i;
    }
}

TEST(CompositingPaths, TheChosenTableIsTheWidestThisMachineRuns)
{
    EXPECT_EQ(&compositingKernels(), compositingKernelsFor(widestExpectedLevel(runningFamily())));
}

}  // namespace
