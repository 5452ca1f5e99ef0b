// Every row converter table this CPU can run gives exactly the scalar table's bytes: on random
// pixels with random top bytes, on every row length around the vector group sizes (4, 8 and
// 16 pixels), at destinations off any alignment, and on the all-0 and all-255 corners.
#include "core/row_converter_kernels.h"
#include "expected_simd_paths.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

// Compares the row converters' vector tables with the scalar one, byte for byte. A Converter names
// one entry of a table through a member pointer, so the same loop can call that entry in any
// table, and its pixel size tells convert how large an output to allocate. The first test runs
// every expected vector table over many rows and offsets; the second runs the public functions,
// which choose their table themselves.
struct Converter {
    const char* name;
    RowConverter RowConverterKernels::*member;
    int bytesPerPixel;
};

// The order matters: the last test pairs these entries by index with its list of public functions.
const Converter CONVERTERS[] = {
    {"copyRow32", &RowConverterKernels::copyRow32, 4},
    {"swapRow32", &RowConverterKernels::swapRow32, 4},
    {"packRow24", &RowConverterKernels::packRow24, 3},
    {"packRow24Swapped", &RowConverterKernels::packRow24Swapped, 3},
    {"packRow565", &RowConverterKernels::packRow565, 2},
    {"packRow565Swapped", &RowConverterKernels::packRow565Swapped, 2},
    {"packRow555", &RowConverterKernels::packRow555, 2},
    {"packRow555Swapped", &RowConverterKernels::packRow555Swapped, 2},
};

std::vector<uint8_t> convert(RowConverter converter, int bytesPerPixel, const std::vector<uint32_t>& row, int offset)
{
    // Guard bytes around the row catch writes before or past it.
    const size_t length = row.size() * size_t(bytesPerPixel);
    // The 40 spare bytes are split by the offset: at offset 3 there are 3 before the row and 37
    // after it. The whole buffer is returned, so a stray write shows up as a difference from the
    // scalar result even though the row itself matches.
    std::vector<uint8_t> out(length + 40, 0xCD);
    converter(row.data(), out.data() + offset, int(row.size()));
    return out;
}

TEST(RowConverterPaths, EveryPathWritesTheScalarBytes)
{
    // With a fixed seed this generator gives the same numbers on every platform, so a failing row
    // can be reproduced.
    std::mt19937 random(11);
    std::vector<std::pair<const char*, std::vector<uint32_t>>> rows;
    // Lengths up to 40 = 2 * 16 + 8 cover the empty row, rows shorter than any group, and every
    // remainder after one full group of 16.
    for (int length = 0; length <= 40; ++length) {
        std::vector<uint32_t> noise(static_cast<size_t>(length));
        for (uint32_t& p : noise)
            p = uint32_t(random());
        rows.push_back({"random", noise});
    }
    std::vector<uint32_t> wide(640);
    for (uint32_t& p : wide)
        p = uint32_t(random());
    rows.push_back({"random 640", wide});
    // 37 = 2 * 16 + 4 + 1, so the corner values pass through full groups, a smaller group and a
    // single leftover pixel.
    rows.push_back({"all 0", std::vector<uint32_t>(37, 0)});
    rows.push_back({"all 255", std::vector<uint32_t>(37, 0xFFFFFFFFu)});
    rows.push_back({"white, no top byte", std::vector<uint32_t>(37, 0x00FFFFFFu)});
    rows.push_back({"top byte only", std::vector<uint32_t>(37, 0xFF000000u)});

    const RowConverterKernels& scalar = SCALAR_ROW_CONVERTERS;
    for (const auto& [level, path] : expectedVectorTables(rowConverterKernelsFor)) {
        for (const Converter& c : CONVERTERS)
            for (const auto& [kind, row] : rows)
                for (int offset : {0, 1, 3}) {
                    // The scalar output is made at the same offset, so the guard bytes line up and
                    // the two buffers can be compared whole.
                    EXPECT_EQ(convert(path->*c.member, c.bytesPerPixel, row, offset),
                              convert(scalar.*c.member, c.bytesPerPixel, row, offset))
                        << simdLevelName(level) << " " << c.name << " " << kind << " of " << row.size()
                        << " pixels at offset " << offset;
                }
    }
}

TEST(RowConverterPaths, PublicConvertersRunTheTableOfThisMachine)
{
    // 53 = 3 * 16 + 4 + 1 again leaves a remainder after each group size.
    std::vector<uint32_t> row(53);
    std::mt19937 random(3);
    for (uint32_t& p : row)
        p = uint32_t(random());
    const RowConverterKernels& scalar = *rowConverterKernelsFor(SimdLevel::Scalar);
    // Must list the functions in the order of CONVERTERS, or an entry would be compared with a
    // different format.
    const RowConverter publicOnes[] = {copyRow32,  swapRow32,         packRow24,  packRow24Swapped,
                                       packRow565, packRow565Swapped, packRow555, packRow555Swapped};
    for (size_t i = 0; i < std::size(CONVERTERS); ++i)
        EXPECT_EQ(convert(publicOnes[i], CONVERTERS[i].bytesPerPixel, row, 0),
                  convert(scalar.*CONVERTERS[i].member, CONVERTERS[i].bytesPerPixel, row, 0))
            << CONVERTERS[i].name;
}

}  // namespace
