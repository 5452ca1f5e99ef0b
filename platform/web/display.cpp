#include "platform/web/display_state.h"

#include "core/input_state.h"
#include "platform/shell/music_track.h"

#include <emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <cstdio>

namespace {

// Keys arrive from the page's handler between frames; a few per frame at most.
constexpr int KEY_QUEUE_SIZE = 32;
int pendingKeys[KEY_QUEUE_SIZE];
int pendingKeyCount = 0;

}  // namespace

// clang-format off
EM_JS(int, webCanvasOpen, (int width, int height), {
    const canvas = document.getElementById('screen');
    if (!canvas) return 0;
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { alpha: false });
    if (!context) return 0;
    Module.screenContext = context;
    return 1;
});

// The ImageData over the frame's bytes is made once and kept while the wasm memory stays the same
// buffer (growing it replaces the buffer): no new objects per frame.
EM_JS(void, webCanvasPut, (const void* pixels, int width, int height), {
    let image = Module.screenImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels || image.width !== width ||
        image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        Module.screenImage = image;
    }
    Module.screenContext.putImageData(image, 0, 0);
});

EM_JS(void, webCanvasEnded, (int width, int height), {
    const context = Module.screenContext;
    if (context) {
        context.fillStyle = '#000';
        context.fillRect(0, 0, width, height);
    }
    if (Module.onPresentationEnded) Module.onPresentationEnded();
});

EM_JS(void, webStatusLine, (const char* text), {
    if (Module.onFrameLine) Module.onFrameLine(UTF8ToString(text));
});
// clang-format on

extern "C" {

// The page's key handler: a Windows virtual-key code, as applyKeyPress reads them.
EMSCRIPTEN_KEEPALIVE void web_key_down(int virtualKey)
{
    if (pendingKeyCount < KEY_QUEUE_SIZE)
        pendingKeys[pendingKeyCount++] = virtualKey;
}

// The time the pictures follow, for the page and its tests.
EMSCRIPTEN_KEEPALIVE double web_demo_time()
{
    extern float demoTime;
    return demoTime;
}

}  // extern "C"

void packRowCanvas(const uint32_t* source, uint32_t* destination, int count)
{
    // Little-endian words: red is the lowest byte in memory, alpha the highest.
    const uint32_t* end = source + count;
#ifdef __wasm_simd128__
    // Four pixels per step: bytes B, G, R, x of each word become R, G, B, then opaque alpha.
    const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
    for (; end - source >= 4; source += 4, destination += 4) {
        const v128_t pixels = wasm_v128_load(source);
        const v128_t swapped = wasm_i8x16_shuffle(pixels, pixels, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(destination, wasm_v128_or(swapped, opaque));
    }
#endif
    while (source != end) {
        const uint32_t p = *source++;
        *destination++ = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

Display::Display() : state_(std::make_unique<State>())
{}
Display::~Display() = default;

// The page has nothing to start and nothing of the desktop to put back.
bool Display::startPlatform()
{
    return true;
}

void Display::stopPlatform()
{}

// The page has one canvas, and keeps its size whatever the options ask.
bool Display::openScreen(const DisplayOptions&)
{
    if (!webCanvasOpen(width, height))
        return false;
    state_->canvasPixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    state_->canvasOpen = true;
    return true;
}

// Leaves the canvas black and tells the page the presentation has ended.
void Display::closeScreen()
{
    if (!state_->canvasOpen)
        return;
    state_->canvasOpen = false;
    webCanvasEnded(width, height);
}

DisplayRequest Display::pumpEvents()
{
    const int keys = pendingKeyCount;
    pendingKeyCount = 0;
    for (int i = 0; i < keys; ++i)
        if (applyKeyPress(inputState, pendingKeys[i]))
            return DISPLAY_REQUEST_QUIT;  // Esc
    return DISPLAY_REQUEST_NONE;
}

// The page is never made inactive: the browser itself stops calling while its tab is hidden.
void Display::sleepWhileInactive()
{}

bool Display::showFrame(const uint32_t* pixels)
{
    packRowCanvas(pixels, state_->canvasPixels.data(), width * height);
    webCanvasPut(state_->canvasPixels.data(), width, height);
    return true;
}

// The frame loop's line (frame rate and time), shown under the canvas.
void Display::showTitle(const char* text)
{
    webStatusLine(text);
}

std::vector<std::string> listDisplays()
{
    return {"0: the page's canvas"};
}
