// The scaled sprite's scalar row kernel and the choice of table, made once per process.
#include "effects/sprite_columns.h"

#include "core/kernel_registry.h"
#include "image/pixel_ops.h"

namespace {

inline uint32_t lowered(uint32_t byte, int intensity)
{
    // 255 leaves the byte unchanged and smaller intensities subtract the shortfall: at 155, 200
    // becomes 100 and 80 stops at 0. Nothing clamps the top, so the result fits a byte only for
    // intensities up to 255.
    const int v = static_cast<int>(byte) + intensity - 255;
    return v < 0 ? 0u : static_cast<uint32_t>(v);
}

void addLoweredColumnsScalar(uint32_t* dest, const uint32_t* sourceRow, const int* columns, int count, int intensity)
{
    // Each destination pixel looks up its own source column, so repeated entries stretch the row
    // and skipped ones shrink it.
    for (int j = 0; j < count; ++j)
        dest[j] = addBytesSaturated(dest[j], loweredSwapped(sourceRow[columns[j]], intensity));
}

}  // namespace

uint32_t loweredSwapped(uint32_t source, int intensity)
{
    // The source's lowest byte becomes red and its third byte blue; the top byte is dropped.
    const uint32_t red = lowered(source & 0xFF, intensity);
    const uint32_t green = lowered((source >> 8) & 0xFF, intensity);
    const uint32_t blue = lowered((source >> 16) & 0xFF, intensity);
    return (red << 16) | (green << 8) | blue;
}

const SpriteColumnKernels SCALAR_SPRITE_COLUMN_KERNELS = {addLoweredColumnsScalar};

namespace {

// No AVX2 table: the column reads are single loads either way.
const KernelTables<SpriteColumnKernels> TABLES = {&SCALAR_SPRITE_COLUMN_KERNELS, SSE2_TABLE(SSE2_SPRITE_COLUMN_KERNELS),
                                                  nullptr, NEON_TABLE(NEON_SPRITE_COLUMN_KERNELS)};

}  // namespace

const SpriteColumnKernels* spriteColumnKernelsFor(SimdLevel level)
{
    return kernelsFor(TABLES, level);
}

const SpriteColumnKernels& spriteColumnKernels()
{
    // The choice runs on the first call, and simultaneous first callers wait for it.
    static const SpriteColumnKernels& chosen = chosenKernels(TABLES);
    return chosen;
}
