// The converters behind core/row_converter.h, one table per instruction set. The public
// converters forward each row to the table chosen once per process; tests reach every table
// through rowConverterKernelsFor and compare it byte for byte with the scalar one.
#pragma once
#include "core/cpu_features.h"
#include "core/row_converter.h"

struct RowConverterKernels {
    RowConverter copyRow32;
    RowConverter swapRow32;
    RowConverter packRow24, packRow24Swapped;
    RowConverter packRow565, packRow565Swapped;
    RowConverter packRow555, packRow555Swapped;
};

// The table of one instruction set, or nullptr when it is not compiled in or the CPU lacks it.
const RowConverterKernels* rowConverterKernelsFor(SimdLevel level);

// Per instruction set; defined only where compiled in.
extern const RowConverterKernels SCALAR_ROW_CONVERTERS;
extern const RowConverterKernels SSE2_ROW_CONVERTERS;
extern const RowConverterKernels AVX2_ROW_CONVERTERS;
extern const RowConverterKernels NEON_ROW_CONVERTERS;
