// Scaling the picture for an export: one whole frame packed at 1080p and 2160p (yuv420p, as an
// .mp4 takes it, and pixel words, as the archive and clips take them), and the two row kernels
// on every table this CPU runs. Beside them, the 640 × 480 screen's own yuv420p packing.
#include "core/frame_geometry.h"
#include "program/frame_packer.h"
#include "scaling/picture_scaling_kernels.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times the packing of whole frames for export and, separately, the two row kernels that widen
// bytes and words. packFrame() feeds this repeatable pattern through a FramePacker built for one
// packing and size, while expandBytes() and widenWords() fetch a kernel table for a given SIMD
// level and call it directly. Output buffers are sized before timing starts, so the loops measure
// only the packing or widening.
std::vector<uint32_t> randomScreen()
{
    std::vector<uint32_t> screen(static_cast<size_t>(SCREEN_PIXEL_COUNT));
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint32_t>(i * 2654435761u) & 0x00ffffffu;
    return screen;
}

void packFrame(benchmark::State& state, FramePacking packing, ExportSize size)
{
    const std::vector<uint32_t> screen = randomScreen();
    // The small picture is simply the first FRAME_PIXEL_COUNT pixels of the screen, so the screen
    // must hold at least that many.
    const std::vector<uint32_t> picture(screen.begin(), screen.begin() + FRAME_PIXEL_COUNT);
    FramePacker packer(packing, layoutForSize(size));
    // The packer itself reports how many bytes a frame takes, so the buffer follows the packing
    // and size.
    std::vector<uint8_t> out(packer.frameBytes());
    for (auto _ : state) {
        packer.pack(picture.data(), screen.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // Counts output bytes. yuv420p takes 1.5 bytes per pixel and bgr0 takes 4, so byte rates
    // compare directly only within one packing.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK_CAPTURE(packFrame, yuv420p_640x480, PACK_YUV420P, ExportSize{});
BENCHMARK_CAPTURE(packFrame, yuv420p_1080p, PACK_YUV420P, ExportSize{1920, 1080});
BENCHMARK_CAPTURE(packFrame, yuv420p_2160p, PACK_YUV420P, ExportSize{3840, 2160});
BENCHMARK_CAPTURE(packFrame, bgr0_1080p, PACK_BGR0, ExportSize{1920, 1080});
BENCHMARK_CAPTURE(packFrame, rgb24_1080p, PACK_RGB24, ExportSize{1920, 1080});

void expandBytes(benchmark::State& state, SimdLevel level, int scale)
{
    const PictureScalingKernels* kernels = pictureScalingKernelsFor(level);
    // A null table means this CPU lacks the level. The row is then reported as skipped, and the
    // return keeps the null pointer from being used below.
    if (!kernels) {
        state.SkipWithError("not available on this CPU");
        return;
    }
    std::vector<uint8_t> values(FRAME_WIDTH);
    // The cast wraps modulo 256: index 7 gives 259, stored as 3. Neighbouring values differ, so a
    // run written at the wrong place would change the row.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<uint8_t>(i * 37);
    // Each value carries its own run length, here the same for the whole row. The output needs the
    // sum of the widths: 320 * 5 = 1600 bytes, or 3200 at scale 10.
    const std::vector<uint16_t> widths(FRAME_WIDTH, static_cast<uint16_t>(scale));
    std::vector<uint8_t> row(static_cast<size_t>(FRAME_WIDTH * scale));
    for (auto _ : state) {
        kernels->expandBytes(values.data(), widths.data(), FRAME_WIDTH, row.data());
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * row.size()));
}
BENCHMARK_CAPTURE(expandBytes, scalar_x5, SimdLevel::Scalar, 5);
BENCHMARK_CAPTURE(expandBytes, sse2_x5, SimdLevel::Sse2, 5);
BENCHMARK_CAPTURE(expandBytes, scalar_x10, SimdLevel::Scalar, 10);
BENCHMARK_CAPTURE(expandBytes, sse2_x10, SimdLevel::Sse2, 10);

// Unlike expandBytes(), one scale applies to the whole row, so no width table is passed.
void widenWords(benchmark::State& state, SimdLevel level, int scale)
{
    const PictureScalingKernels* kernels = pictureScalingKernelsFor(level);
    if (!kernels) {
        state.SkipWithError("not available on this CPU");
        return;
    }
    std::vector<uint32_t> from(FRAME_WIDTH, 0x123456u);
    std::vector<uint32_t> row(static_cast<size_t>(FRAME_WIDTH * scale));
    for (auto _ : state) {
        kernels->widenWords(from.data(), FRAME_WIDTH, scale, row.data());
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
    }
    // The row holds 32-bit words, hence the factor 4: at scale 2, 640 words or 2560 bytes per
    // pass.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * row.size() * 4));
}
BENCHMARK_CAPTURE(widenWords, scalar_x2, SimdLevel::Scalar, 2);
BENCHMARK_CAPTURE(widenWords, sse2_x2, SimdLevel::Sse2, 2);
BENCHMARK_CAPTURE(widenWords, scalar_x5, SimdLevel::Scalar, 5);
BENCHMARK_CAPTURE(widenWords, sse2_x5, SimdLevel::Sse2, 5);

}  // namespace
