// Our whole-image kernels beside the pixel libraries doing the same work on the same data, in
// one run, so that ratios compare like with like on whatever machine runs them.
//
// Every row is named "<kernel>/<who>": "ours" is this engine, the others are the peers
// (pixman, SDL, memcpy). scripts/bench-peers.sh divides each "ours" by the best peer of its
// kernel. Compositing works on 320 × 200 images, conversions on a 640 × 480 frame at a display's
// pitch, the enlargement on one pass from 320 × 200 into the 640 × 480 screen.
#include "core/frame_geometry.h"
#include "core/row_converter.h"
#include "scaling/frame_enlargement.h"
#include "image/image_set.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Registers one timing row per contender and kernel before main starts, so the benchmark library's
// runner finds them. Each row goes through add(), which wraps a callable; when the library runs
// it, that callable builds its own buffers and hands the operation to timeLoop(), which times that
// alone and counts pixels. Shared inputs come from two lazily built constant images, layerData()
// and screenFrame(); a contender that needs writable or non-const memory copies them first. pixman
// images and SDL surfaces only point into those copies, so the vectors must outlive them.
constexpr int LAYER_WIDTH = FRAME_WIDTH;
constexpr int LAYER_HEIGHT = FRAME_HEIGHT;
constexpr int SCREEN_W = SCREEN_WIDTH;
constexpr int SCREEN_H = SCREEN_HEIGHT;

// The same seeded noise for every contender: a destination and a source with random alpha.
struct LayerData {
    std::vector<uint32_t> dest, source;
    LayerData() : dest(LAYER_WIDTH * LAYER_HEIGHT), source(LAYER_WIDTH * LAYER_HEIGHT)
    {
        // A fixed seed gives the same noise on each run. The destination loses its top byte while
        // the source keeps all 32 bits, so source alpha spans 0 to 255.
        std::mt19937 random(1);
        for (uint32_t& p : dest)
            p = uint32_t(random()) & 0x00FFFFFFu;
        for (uint32_t& p : source)
            p = uint32_t(random());
    }
};

// Built on first call and then shared as const. A function-local static also avoids any dependence
// on initialisation order between globals.
const LayerData& layerData()
{
    static const LayerData data;
    return data;
}

// pixman's OVER wants premultiplied colour: each channel at most its alpha.
std::vector<uint32_t> premultiplied(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Integer division rounds down, so a channel cannot exceed its alpha. With alpha 128, a
        // channel of 200 becomes 200 * 128 / 255 = 100, and 255 becomes 128.
        const uint32_t a = pixels[i] >> 24;
        const uint32_t r = ((pixels[i] >> 16) & 0xFF) * a / 255, g = ((pixels[i] >> 8) & 0xFF) * a / 255,
                       b = (pixels[i] & 0xFF) * a / 255;
        out[i] = a << 24 | r << 16 | g << 8 | b;
    }
    return out;
}

const std::vector<uint32_t>& screenFrame()
{
    static const std::vector<uint32_t> frame = [] {
        std::vector<uint32_t> pixels(SCREEN_W * SCREEN_H);
        std::mt19937 random(2);
        for (uint32_t& p : pixels)
            p = uint32_t(random()) & 0x00FFFFFFu;
        return pixels;
    }();
    return frame;
}

// The body is a template parameter, so the compiler can inline it and no std::function call falls
// inside the timed loop. Whatever a caller sets up before this call, or frees after it, stays out
// of the measured time.
template <typename Body>
void timeLoop(benchmark::State& state, int64_t pixelsPerIteration, uint32_t* watched, Body body)
{
    for (auto _ : state) {
        body();
        // Reading one result pixel and then clobbering memory makes the compiler treat the output
        // as used. Without this it could drop or merge passes whose writes nobody reads.
        benchmark::DoNotOptimize(watched[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
}

// The std::function is called once per benchmark run, not once per iteration, so its indirection
// does not show in the timings. The wrapper holds its own copy of run, because the benchmark
// starts long after this call has returned.
void add(const std::string& name, std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); });
}

// ---- compositing ---------------------------------------------------------------------------

struct OurLayers {
    ImageSet set;
    OurLayers()
    {
        // Image -1 receives the destination and image 0 the source, the two numbers that the
        // registered operations pass. Both must be LAYER_WIDTH × LAYER_HEIGHT, since the copies
        // below write that many words to each.
        set.setup(LAYER_WIDTH, LAYER_HEIGHT, 0);
        set.addBlank(LAYER_WIDTH, LAYER_HEIGHT, 0);
        const LayerData& data = layerData();
        std::memcpy(set.pixels(-1), data.dest.data(), data.dest.size() * 4);
        std::memcpy(set.pixels(0), data.source.data(), data.source.size() * 4);
    }
};

// Takes a plain function pointer, so only lambdas without captures fit. The layers are built
// inside the benchmark, giving each run fresh data; within a run the destination is not restored,
// and each pass works on the result of the one before. The peers behave the same way.
void addOurs(const std::string& kernel, void (*operation)(ImageSet&))
{
    add(kernel + "/ours", [operation](benchmark::State& state) {
        OurLayers layers;
        timeLoop(state, LAYER_WIDTH * LAYER_HEIGHT, layers.set.pixels(-1), [&] { operation(layers.set); });
    });
}

// Owns the pixel storage and the two pixman images that refer to it. pixman neither copies nor
// frees bits passed in by the caller, so the destructor drops the images while the vectors are
// still alive.
struct PixmanLayers {
    std::vector<uint32_t> destBits, sourceBits;
    pixman_image_t* dest;
    pixman_image_t* source;
    PixmanLayers(pixman_format_code_t destFormat, pixman_format_code_t sourceFormat, bool premultiply)
        : destBits(layerData().dest), sourceBits(premultiply ? premultiplied(layerData().source) : layerData().source)
    {
        // The last argument is the stride in bytes, here 320 * 4 = 1280, while the vector holds
        // 32-bit words.
        dest = pixman_image_create_bits(destFormat, LAYER_WIDTH, LAYER_HEIGHT, destBits.data(), LAYER_WIDTH * 4);
        source = pixman_image_create_bits(sourceFormat, LAYER_WIDTH, LAYER_HEIGHT, sourceBits.data(), LAYER_WIDTH * 4);
    }
    ~PixmanLayers()
    {
        pixman_image_unref(dest);
        pixman_image_unref(source);
    }
};

// A negative solidMaskAlpha means no mask. Otherwise a value from 0 to 255 weights the whole
// source evenly. The capture is by value, as the arguments are gone when the benchmark runs.
void addPixmanComposite(const std::string& kernel, pixman_op_t op, pixman_format_code_t destFormat,
                        pixman_format_code_t sourceFormat, bool premultiply, int solidMaskAlpha)
{
    add(kernel + "/pixman", [=](benchmark::State& state) {
        PixmanLayers layers(destFormat, sourceFormat, premultiply);
        pixman_image_t* mask = nullptr;
        if (solidMaskAlpha >= 0) {
            // pixman colours have 16 bits per channel. Multiplying by 257 repeats the byte, so 255
            // maps to exactly 65535 and 100 to 25700 (0x6464). Only the alpha matters in this
            // mask.
            const pixman_color_t colour = {0, 0, 0, uint16_t(solidMaskAlpha * 257)};
            mask = pixman_image_create_solid_fill(&colour);
        }
        timeLoop(state, LAYER_WIDTH * LAYER_HEIGHT, layers.destBits.data(), [&] {
            pixman_image_composite32(op, layers.source, mask, layers.dest, 0, 0, 0, 0, 0, 0, LAYER_WIDTH, LAYER_HEIGHT);
        });
        if (mask)
            pixman_image_unref(mask);
    });
}

// The SDL counterpart of PixmanLayers. Surfaces made from existing pixels do not own them, so
// SDL_FreeSurface leaves the vectors' memory to the vectors.
struct SdlLayers {
    std::vector<uint32_t> destBits, sourceBits;
    SDL_Surface* dest;
    SDL_Surface* source;
    SdlLayers(uint32_t sourceFormat, SDL_BlendMode mode, int alphaMod)
        : destBits(layerData().dest), sourceBits(layerData().source)
    {
        dest = SDL_CreateRGBSurfaceWithFormatFrom(destBits.data(), LAYER_WIDTH, LAYER_HEIGHT, 32, LAYER_WIDTH * 4,
                                                  SDL_PIXELFORMAT_RGB888);
        source = SDL_CreateRGBSurfaceWithFormatFrom(sourceBits.data(), LAYER_WIDTH, LAYER_HEIGHT, 32, LAYER_WIDTH * 4,
                                                    sourceFormat);
        // A missing surface ends the whole program, because timing blits that do nothing would
        // give a meaningless ratio.
        if (!dest || !source) {
            std::fprintf(stderr, "bench_peers: SDL surface: %s\n", SDL_GetError());
            std::exit(1);
        }
        // SDL keeps the blend mode and alpha modulation on the source surface, so they are set
        // once here and the timed blit carries no parameters. A negative alphaMod leaves the
        // default of 255, which is full strength.
        SDL_SetSurfaceBlendMode(source, mode);
        if (alphaMod >= 0)
            SDL_SetSurfaceAlphaMod(source, uint8_t(alphaMod));
    }
    ~SdlLayers()
    {
        SDL_FreeSurface(dest);
        SDL_FreeSurface(source);
    }
};

void addSdlBlend(const std::string& kernel, uint32_t sourceFormat, SDL_BlendMode mode, int alphaMod)
{
    add(kernel + "/SDL", [=](benchmark::State& state) {
        SdlLayers layers(sourceFormat, mode, alphaMod);
        timeLoop(state, LAYER_WIDTH * LAYER_HEIGHT, layers.destBits.data(),
                 [&] { SDL_BlitSurface(layers.source, nullptr, layers.dest, nullptr); });
    });
}

void registerCompositing()
{
    // crossfade: the source at a fixed weight over the destination, which pixman does as OVER
    // through a solid mask and SDL as a blend with a surface alpha.
    addOurs("crossfade", [](ImageSet& set) { set.crossfade(-1, -1, 0, 100); });
    // Neither format has alpha, so the source counts as opaque and the mask alone sets its weight:
    // 100/255 source plus 155/255 destination. The SDL row reaches the same weights through
    // alphaMod 100.
    addPixmanComposite("crossfade", PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, PIXMAN_x8r8g8b8, false, 100);
    addSdlBlend("crossfade", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND, 100);

    // Per-pixel alpha: pixman OVER of a premultiplied source, SDL's alpha blend.
    addOurs("alphaBlend", [](ImageSet& set) { set.alphaBlend(-1, 0); });
    addPixmanComposite("alphaBlend", PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, PIXMAN_a8r8g8b8, true, -1);
    addSdlBlend("alphaBlend", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, -1);

    addOurs("alphaBlendLevel", [](ImageSet& set) { set.alphaBlendLevel(-1, 0, 200); });
    addPixmanComposite("alphaBlendLevel", PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, PIXMAN_a8r8g8b8, true, -1);
    addSdlBlend("alphaBlendLevel", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, -1);

    // Saturating layers: pixman ADD (no subtract exists; it is the same work), SDL's additive blend.
    addOurs("addScaled", [](ImageSet& set) { set.addScaled(-1, 0, 100); });
    // ADD sums the stored channels and clamps at 255 without weighting by alpha, so the source
    // goes in unmultiplied. For example, 200 + 100 gives 255.
    addPixmanComposite("addScaled", PIXMAN_OP_ADD, PIXMAN_a8r8g8b8, PIXMAN_a8r8g8b8, false, -1);
    // RGB888 has no alpha channel, so SDL adds the source colours at full strength.
    addSdlBlend("addScaled", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_ADD, -1);

    addOurs("subtractScaled", [](ImageSet& set) { set.subtractScaled(-1, 0, 100); });
    addPixmanComposite("subtractScaled", PIXMAN_OP_ADD, PIXMAN_a8r8g8b8, PIXMAN_a8r8g8b8, false, -1);
    addSdlBlend("subtractScaled", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_ADD, -1);
}

// ---- row conversion of a whole frame ---------------------------------------------------------

struct Conversion {
    const char* kernel;
    RowConverter ours;
    int bytesPerPixel;
    // Both formats must describe the same bytes in memory, though the libraries name them
    // differently. pixman names channels from the high bits of a word, SDL names its 24-bit
    // formats in byte order. On a little-endian machine PIXMAN_r8g8b8 therefore stores blue first
    // and pairs with SDL_PIXELFORMAT_BGR24.
    pixman_format_code_t pixmanFormat;
    uint32_t sdlFormat;
};

// A pitch a little wider than the row, as display surfaces often have (a multiple of 4 bytes,
// which pixman needs).
int surfacePitch(int bytesPerPixel)
{
    // Gives 2624, 1984 and 1344 bytes for 4, 3 and 2 bytes per pixel. 640 and 64 are both
    // multiples of 4, so the sum is too, and dividing a surface's byte size by 4 loses nothing.
    return SCREEN_W * bytesPerPixel + 64;
}

void registerConversions()
{
    const Conversion conversions[] = {
        {"copyRow32", copyRow32, 4, PIXMAN_x8r8g8b8, SDL_PIXELFORMAT_RGB888},
        {"swapRow32", swapRow32, 4, PIXMAN_x8b8g8r8, SDL_PIXELFORMAT_BGR888},
        {"packRow24", packRow24, 3, PIXMAN_r8g8b8, SDL_PIXELFORMAT_BGR24},
        {"packRow24Swapped", packRow24Swapped, 3, PIXMAN_b8g8r8, SDL_PIXELFORMAT_RGB24},
        {"packRow565", packRow565, 2, PIXMAN_r5g6b5, SDL_PIXELFORMAT_RGB565},
        {"packRow565Swapped", packRow565Swapped, 2, PIXMAN_b5g6r5, SDL_PIXELFORMAT_BGR565},
        {"packRow555", packRow555, 2, PIXMAN_x1r5g5b5, SDL_PIXELFORMAT_RGB555},
        {"packRow555Swapped", packRow555Swapped, 2, PIXMAN_x1b5g5r5, SDL_PIXELFORMAT_BGR555},
    };
    for (const Conversion& c : conversions) {
        const std::string kernel = c.kernel;
        // Captures the table entry by value: the array is local to this function and is gone
        // before the benchmark runs.
        add(kernel + "/ours", [c](benchmark::State& state) {
            const int pitch = surfacePitch(c.bytesPerPixel);
            // Allocated as 32-bit words to give the alignment pixman expects, then addressed as
            // bytes. At 4 bytes per pixel this is 2624 * 480 / 4 = 314880 words.
            std::vector<uint32_t> surface(size_t(pitch) * SCREEN_H / 4);
            timeLoop(state, SCREEN_W * SCREEN_H, surface.data(), [&] {
                const uint32_t* from = screenFrame().data();
                uint8_t* to = reinterpret_cast<uint8_t*>(surface.data());
                // The source advances in pixels and the target in bytes, skipping the 64 padding
                // bytes after each row.
                for (int y = 0; y < SCREEN_H; ++y, from += SCREEN_W, to += pitch)
                    c.ours(from, to, SCREEN_W);
            });
        });
        add(kernel + "/pixman", [c](benchmark::State& state) {
            const int pitch = surfacePitch(c.bytesPerPixel);
            std::vector<uint32_t> surface(size_t(pitch) * SCREEN_H / 4);
            // A private copy, because pixman takes a non-const pointer even for an image it only
            // reads.
            std::vector<uint32_t> frame = screenFrame();
            pixman_image_t* source =
                pixman_image_create_bits(PIXMAN_x8r8g8b8, SCREEN_W, SCREEN_H, frame.data(), SCREEN_W * 4);
            pixman_image_t* dest = pixman_image_create_bits(c.pixmanFormat, SCREEN_W, SCREEN_H, surface.data(), pitch);
            timeLoop(state, SCREEN_W * SCREEN_H, surface.data(), [&] {
                pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
            });
            pixman_image_unref(source);
            pixman_image_unref(dest);
        });
        add(kernel + "/SDL", [c](benchmark::State& state) {
            const int pitch = surfacePitch(c.bytesPerPixel);
            std::vector<uint32_t> surface(size_t(pitch) * SCREEN_H / 4);
            timeLoop(state, SCREEN_W * SCREEN_H, surface.data(), [&] {
                SDL_ConvertPixels(SCREEN_W, SCREEN_H, SDL_PIXELFORMAT_RGB888, screenFrame().data(), SCREEN_W * 4,
                                  c.sdlFormat, surface.data(), pitch);
            });
        });
    }
    // This conversion keeps the frame's own pixel format, so memcpy is a fair extra peer. It
    // copies row by row because the target has padding and the source has none.
    add("copyRow32/memcpy", [](benchmark::State& state) {
        const int pitch = surfacePitch(4);
        std::vector<uint32_t> surface(size_t(pitch) * SCREEN_H / 4);
        timeLoop(state, SCREEN_W * SCREEN_H, surface.data(), [&] {
            const uint32_t* from = screenFrame().data();
            uint8_t* to = reinterpret_cast<uint8_t*>(surface.data());
            for (int y = 0; y < SCREEN_H; ++y, from += SCREEN_W, to += pitch)
                std::memcpy(to, from, SCREEN_W * 4);
        });
    });
}

// ---- the 2× enlargement ------------------------------------------------------------------------

void registerEnlargement()
{
    // One pass of ours alternates its parity like the frame loop; the peers write the whole
    // doubled picture, memcpy copies a whole 640 × 480 frame.
    add("enlargeFrame/ours", [](benchmark::State& state) {
        const std::vector<uint32_t> frame(layerData().dest);
        std::vector<uint32_t> screen(SCREEN_W * SCREEN_H);
        int parity = 0;
        timeLoop(state, SCREEN_W * SCREEN_H, screen.data(), [&] {
            // Passes run with parity 1, 0, 1, 0 and so on.
            parity = (parity + 1) & 1;
            enlargeFrame(frame.data(), screen.data(), parity);
        });
    });
    add("enlargeFrame/memcpy", [](benchmark::State& state) {
        const std::vector<uint32_t> from(screenFrame());
        std::vector<uint32_t> to(SCREEN_W * SCREEN_H);
        timeLoop(state, SCREEN_W * SCREEN_H, to.data(), [&] { std::memcpy(to.data(), from.data(), to.size() * 4); });
    });
    add("enlargeFrame/pixman", [](benchmark::State& state) {
        std::vector<uint32_t> frame(layerData().dest);
        std::vector<uint32_t> screen(SCREEN_W * SCREEN_H);
        pixman_image_t* source =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, LAYER_WIDTH, LAYER_HEIGHT, frame.data(), LAYER_WIDTH * 4);
        pixman_image_t* dest =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, SCREEN_W, SCREEN_H, screen.data(), SCREEN_W * 4);
        pixman_transform_t half;
        // A pixman transform maps destination positions back to the source, so doubling needs a
        // scale of 0.5. Destination columns 10 and 11 have centres 10.5 and 11.5, which map to
        // 5.25 and 5.75, both inside source column 5.
        pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        pixman_image_set_transform(source, &half);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
        // Centres the doubled picture: (480 - 400) / 2 = 40, so rows 40 to 439 are written and the
        // bands above and below stay untouched.
        const int top = (SCREEN_H - 2 * LAYER_HEIGHT) / 2;
        timeLoop(state, SCREEN_W * SCREEN_H, screen.data(), [&] {
            pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, top, SCREEN_W,
                                     2 * LAYER_HEIGHT);
        });
        pixman_image_unref(source);
        pixman_image_unref(dest);
    });
    add("enlargeFrame/SDL", [](benchmark::State& state) {
        std::vector<uint32_t> frame(layerData().dest);
        std::vector<uint32_t> screen(SCREEN_W * SCREEN_H);
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), LAYER_WIDTH, LAYER_HEIGHT, 32,
                                                                 LAYER_WIDTH * 4, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* dest = SDL_CreateRGBSurfaceWithFormatFrom(screen.data(), SCREEN_W, SCREEN_H, 32, SCREEN_W * 4,
                                                               SDL_PIXELFORMAT_RGB888);
        // Without blending the scaled blit is a plain copy, like pixman's SRC operator above.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect target = {0, (SCREEN_H - 2 * LAYER_HEIGHT) / 2, SCREEN_W, 2 * LAYER_HEIGHT};
        timeLoop(state, SCREEN_W * SCREEN_H, screen.data(), [&] {
            SDL_Rect into = target;  // SDL clips the rectangle in place
            SDL_BlitScaled(source, nullptr, dest, &into);
        });
        SDL_FreeSurface(source);
        SDL_FreeSurface(dest);
    });
}

// The initialiser exists for its side effect. It runs during static initialisation, and the order
// of the calls is the order in which the rows are registered.
const bool registered = [] {
    registerEnlargement();
    registerConversions();
    registerCompositing();
    return true;
}();

}  // namespace
