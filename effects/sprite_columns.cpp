// The scaled sprite's scalar row kernel and the choice of table, made once per process.
#include "effects/sprite_columns.h"

#include "image/pixel_ops.h"

namespace {

inline uint32_t lowered(uint32_t byte, int intensity)
{
    const int v = static_cast<int>(byte) + intensity - 255;
    return v < 0 ? 0u : static_cast<uint32_t>(v);
}

void addLoweredColumnsScalar(uint32_t* dest, const uint32_t* sourceRow, const int* columns, int count, int intensity)
{
    for (int j = 0; j < count; ++j)
        dest[j] = addBytesSaturated(dest[j], loweredSwapped(sourceRow[columns[j]], intensity));
}

}  // namespace

uint32_t loweredSwapped(uint32_t source, int intensity)
{
    const uint32_t red = lowered(source & 0xFF, intensity);
    const uint32_t green = lowered((source >> 8) & 0xFF, intensity);
    const uint32_t blue = lowered((source >> 16) & 0xFF, intensity);
    return (red << 16) | (green << 8) | blue;
}

const SpriteColumnKernels SCALAR_SPRITE_COLUMN_KERNELS = {addLoweredColumnsScalar};

const SpriteColumnKernels* spriteColumnKernelsFor(SimdLevel level)
{
    if (!simdLevelAvailable(level))
        return nullptr;
    switch (level) {
    case SimdLevel::Scalar: return &SCALAR_SPRITE_COLUMN_KERNELS;
    case SimdLevel::Sse2:
#ifdef SABLEWIND_HAS_SSE2
        return &SSE2_SPRITE_COLUMN_KERNELS;
#else
        return nullptr;
#endif
    case SimdLevel::Avx2: return nullptr;  // the column reads are single loads either way
    case SimdLevel::Neon:
#ifdef SABLEWIND_HAS_NEON
        return &NEON_SPRITE_COLUMN_KERNELS;
#else
        return nullptr;
#endif
    }
    return nullptr;
}

const SpriteColumnKernels& spriteColumnKernels()
{
    static const SpriteColumnKernels& chosen =
        spriteColumnKernelsFor(SimdLevel::Sse2)   ? *spriteColumnKernelsFor(SimdLevel::Sse2)
        : spriteColumnKernelsFor(SimdLevel::Neon) ? *spriteColumnKernelsFor(SimdLevel::Neon)
                                                  : SCALAR_SPRITE_COLUMN_KERNELS;
    return chosen;
}
