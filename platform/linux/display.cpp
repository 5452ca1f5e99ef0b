// The Linux half of Display: SDL2's window, its mode switch or scaled texture, its events.
#include "platform/linux/display_state.h"

#include "core/input_state.h"
#include "platform/linux/display_events.h"
#include "platform/linux/display_loss.h"
#include "platform/linux/renderer_choice.h"
#include "scaling/whole_factor_enlargement.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

// The converter table's formats as SDL names them, per depth, in the table's order.
const uint32_t FORMATS_32[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888};
const uint32_t FORMATS_24[] = {SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_RGB24};
const uint32_t FORMATS_16[] = {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_BGR565, SDL_PIXELFORMAT_RGB555,
                               SDL_PIXELFORMAT_BGR555};

int depthOf(uint32_t format)
{
    return SDL_BYTESPERPIXEL(format) * 8;
}

std::vector<int> depthsToTry(const DisplayOptions& options)
{
    if (options.bits)
        return {options.bits};
    return {32, 24, 16};
}

// The first format of the table with that depth that SDL can describe.
uint32_t textureFormatForDepth(int depth)
{
    const uint32_t* begin = FORMATS_32;
    const uint32_t* end = FORMATS_32 + 2;
    if (depth == 24) {
        begin = FORMATS_24;
        end = FORMATS_24 + 2;
    } else if (depth == 16) {
        begin = FORMATS_16;
        end = FORMATS_16 + 4;
    }
    for (const uint32_t* f = begin; f != end; ++f)
        if (rowConverterForFormat(*f))
            return *f;
    return SDL_PIXELFORMAT_UNKNOWN;
}

// A 640 × 480 mode of the given depth whose format has a converter.
bool findExclusiveMode(int monitor, int width, int height, int depth, SDL_DisplayMode& found)
{
    const int count = SDL_GetNumDisplayModes(monitor);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(monitor, i, &mode) != 0)
            continue;
        if (mode.w == width && mode.h == height && depthOf(mode.format) == depth &&
            rowConverterForFormat(mode.format)) {
            found = mode;
            return true;
        }
    }
    return false;
}

}  // namespace

RowConverter rowConverterForFormat(uint32_t format)
{
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_ISPIXELFORMAT_FOURCC(format))
        return nullptr;
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha))
        return nullptr;
    return selectRowConverter(depthOf(format), red, green, blue);
}

// Full screen in a real 640 × 480 mode. False when no such mode exists or the switch does not
// take; *refused is set when the switch took but the surface has a format without a converter.
static bool openExclusive(Display& d, const DisplayOptions& options, bool* refused)
{
    Display::State& s = d.platform();
    SDL_DisplayMode mode{};
    bool found = false;
    for (int depth : depthsToTry(options))
        if ((found = findExclusiveMode(options.monitor, d.width, d.height, depth, mode)))
            break;
    if (!found)
        return false;
    s.window = SDL_CreateWindow(d.title.c_str(), SDL_WINDOWPOS_UNDEFINED_DISPLAY(options.monitor),
                                SDL_WINDOWPOS_UNDEFINED_DISPLAY(options.monitor), d.width, d.height, SDL_WINDOW_HIDDEN);
    if (!s.window)
        return false;
    // The window's own framebuffer in the mode's format, not a 32-bit texture standing in for it:
    // the converter writes what the screen shows.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = nullptr;
    if (SDL_SetWindowDisplayMode(s.window, &mode) == 0 &&
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN) == 0) {
        SDL_ShowWindow(s.window);
        surface = SDL_GetWindowSurface(s.window);
    }
    // SDL may settle for the closest mode it has: only exactly 640 × 480 counts as switched.
    SDL_DisplayMode current{};
    const int screen = SDL_GetWindowDisplayIndex(s.window);
    const bool switched = surface && surface->w == d.width && surface->h == d.height && screen >= 0 &&
                          SDL_GetCurrentDisplayMode(screen, &current) == 0 && current.w == d.width &&
                          current.h == d.height;
    if (!switched) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    s.pixelFormat = surface->format->format;
    d.converter = rowConverterForFormat(s.pixelFormat);
    if (!d.converter) {
        *refused = true;
        return false;
    }
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(s.window);
    s.kind = DISPLAY_EXCLUSIVE;
    d.retraceWait = false;  // a window surface is copied to the screen at once, with no retrace wait
    d.refreshRate = current.refresh_rate;
    return true;
}

// The desktop covered (or a window), with a streaming texture the renderer scales to fit.
static bool openTextured(Display& d, const DisplayOptions& options)
{
    Display::State& s = d.platform();
    // Full screen: the window's own size is the desktop's too, so it covers the screen even
    // where no window manager applies the full-screen state.
    Uint32 flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect bounds{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, d.width, d.height};
    SDL_GetDisplayBounds(options.monitor, &bounds);
    int windowX = bounds.x;
    int windowY = bounds.y;
    int windowWidth = bounds.w;
    int windowHeight = bounds.h;
    if (options.windowed) {
        // The largest whole multiple of the picture that fits the desktop's usable area.
        flags = SDL_WINDOW_RESIZABLE;
        SDL_Rect usable{};
        int factor = 1;
        if (SDL_GetDisplayUsableBounds(options.monitor, &usable) == 0)
            factor = std::max(1, std::min(usable.w / d.width, usable.h / d.height));
        windowX = windowY = SDL_WINDOWPOS_CENTERED_DISPLAY(options.monitor);
        windowWidth = d.width * factor;
        windowHeight = d.height * factor;
    }
    if (!videoDriverHasWindowFramebuffer(SDL_GetCurrentVideoDriver())) {
        // OpenGL is the way to the screen here: a window made for it from the start is not
        // made anew by the renderer, which would lose the full-screen state on the way.
        // On a HiDPI output the renderer draws at the output's own pixels, not at the desktop's
        // size for the compositor to blur up.
        flags |= SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    s.window = SDL_CreateWindow(d.title.c_str(), windowX, windowY, windowWidth, windowHeight, flags);
    if (!s.window)
        return false;
    const PresentRenderer made = createPresentRenderer(s.window, options.vsync);
    s.renderer = made.renderer;
    if (!s.renderer)
        return false;
    // A renderer that did make the window anew (one named in SDL_RENDER_DRIVER wanting another
    // kind of OpenGL) left it a plain window: full screen is asked for again.
    if (!options.windowed &&
        (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP)
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    s.softwareRenderer = made.software;
    // Letterboxed at any window size, aspect kept: the renderer follows the window's resizes.
    SDL_RenderSetLogicalSize(s.renderer, d.width, d.height);
    // The software renderer copies into the window at once whatever its flags claim: the
    // frame pacer's sleep keeps it to the refresh rate.
    SDL_RendererInfo info{};
    d.retraceWait =
        !made.software && SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode current{};
    const int screen = SDL_GetWindowDisplayIndex(s.window);
    d.refreshRate = screen >= 0 && SDL_GetCurrentDisplayMode(screen, &current) == 0 ? current.refresh_rate : 0;

    // Without a forced depth, the window's own format where the table has it saves the
    // renderer a conversion; otherwise 32 bits.
    uint32_t format = SDL_PIXELFORMAT_UNKNOWN;
    if (options.bits) {
        format = textureFormatForDepth(options.bits);
    } else {
        const uint32_t windowFormat = SDL_GetWindowPixelFormat(s.window);
        format = rowConverterForFormat(windowFormat) ? windowFormat : textureFormatForDepth(32);
    }
    s.texture = SDL_CreateTexture(s.renderer, format, SDL_TEXTUREACCESS_STREAMING, d.width, d.height);
    if (!s.texture)
        return false;
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(s.texture, options.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    s.pixelFormat = format;
    d.converter = rowConverterForFormat(format);
    if (!d.converter)
        return false;
    s.enlargementRow.assign(d.width, 0);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderPresent(s.renderer);
    s.kind = options.windowed ? DISPLAY_WINDOW : DISPLAY_SCALED;
    return true;
}

Display::Display() : state_(std::make_unique<State>())
{}
Display::~Display() = default;

bool Display::startPlatform()
{
    // SDL would otherwise switch the screen saver off by itself, hiding the state to restore.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        state_->videoStarted = true;
    }
    if (options.monitor < 0 || options.monitor >= SDL_GetNumVideoDisplays())
        return false;
    state_->screenSaverWasEnabled = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    state_->screenSaverSaved = true;
    SDL_DisableScreenSaver();
    return true;
}

// The window in the way options ask: a real mode switch first when full screen, otherwise (or
// when no 640 × 480 mode takes) a texture the renderer scales.
bool Display::openScreen(const DisplayOptions& wanted)
{
    bool refused = false;
    bool opened = false;
    // A mode switch draws into the window's framebuffer; without one there is nothing to switch to.
    if (!wanted.windowed && videoDriverHasWindowFramebuffer(SDL_GetCurrentVideoDriver()))
        opened = openExclusive(*this, wanted, &refused);
    if (!opened && !refused) {
        if (state_->window) {
            SDL_DestroyWindow(state_->window);
            state_->window = nullptr;
        }
        opened = openTextured(*this, wanted);
    }
    if (!opened)
        return false;
    // After SDL has its connection and window, so no handler of SDL's replaces ours.
    handleDisplayLoss();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_RaiseWindow(state_->window);
    return true;
}

// The window and what draws into it; SDL's video and the screen saver's state stay.
void Display::closeScreen()
{
    State& s = *state_;
    if (s.texture)
        SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.window)
        SDL_DestroyWindow(s.window);  // leaving full screen restores the desktop's mode
    s.window = nullptr;
    s.kind = DISPLAY_CLOSED;
    s.pixelFormat = 0;
    s.softwareRenderer = false;
    converter = nullptr;
    retraceWait = false;
    refreshRate = 0;
}

void Display::stopPlatform()
{
    State& s = *state_;
    if (s.screenSaverSaved) {
        SDL_ShowCursor(SDL_ENABLE);
        if (s.screenSaverWasEnabled)
            SDL_EnableScreenSaver();
        s.screenSaverSaved = false;
    }
    if (s.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.videoStarted = false;
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();  // the last user of SDL also frees its shared state (the D-Bus link)
    }
}

DisplayRequest Display::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A window given up on Alt+Enter may still report its focus leaving: only this one counts.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID != SDL_GetWindowID(state_->window))
            continue;
        // The Wayland driver's quit when its compositor has gone is no wish of the user's.
        if (event.type == SDL_QUIT && displayConnectionLost(state_->window))
            endForLostDisplay();
        const DisplayRequest request = applyDisplayEvent(event, inputState);
        if (request != DISPLAY_REQUEST_NONE)
            return request;
    }
    return DISPLAY_REQUEST_NONE;
}

void Display::sleepWhileInactive()
{
    SDL_Delay(1);
}

// The software renderer's clear, stretch and copy done as one enlargement into the window's
// surface (the one that renderer draws into too), where the window is a whole multiple of the
// picture and sharp scaling keeps the renderer's pixels; false where it is not, for the renderer.
static bool presentEnlarged(Display& d, const uint32_t* pixels)
{
    Display::State& s = d.platform();
    if (!s.softwareRenderer || d.options.smooth || SDL_BYTESPERPIXEL(s.pixelFormat) != 4)
        return false;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    const int factor = windowWidth / d.width;
    if (factor < 1 || windowWidth != factor * d.width || windowHeight != factor * d.height)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || surface->w != windowWidth || surface->h != windowHeight || surface->format->format != s.pixelFormat)
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    enlargeByWholeFactor(d.converter, pixels, d.width, d.height, factor, s.enlargementRow.data(), surface->pixels,
                         surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(s.window);
    return true;
}

bool Display::showFrame(const uint32_t* pixels)
{
    State& s = *state_;
    if (s.kind == DISPLAY_EXCLUSIVE) {
        SDL_Surface* surface = SDL_GetWindowSurface(s.window);
        if (!surface)
            return false;
        if (surface->format->format != s.pixelFormat) {
            RowConverter now = rowConverterForFormat(surface->format->format);
            if (!now)
                return false;
            converter = now;
            s.pixelFormat = surface->format->format;
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return false;
        convertRows(converter, pixels, width, surface->pixels, surface->pitch, std::min(width, surface->w),
                    std::min(height, surface->h));
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(s.window);
    } else if (!presentEnlarged(*this, pixels)) {
        void* target = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(s.texture, nullptr, &target, &pitch) != 0)
            return false;
        convertRows(converter, pixels, width, target, pitch, width, height);
        SDL_UnlockTexture(s.texture);
        SDL_RenderClear(s.renderer);
        SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
        SDL_RenderPresent(s.renderer);
    }
    SDL_Delay(0);
    return true;
}

void Display::showTitle(const char* text)
{
    if (state_->window)
        SDL_SetWindowTitle(state_->window, text);
}

std::vector<std::string> listDisplays()
{
    const bool started = !SDL_WasInit(SDL_INIT_VIDEO);
    if (started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {};
    std::vector<std::string> found;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(i, &bounds);
        const char* name = SDL_GetDisplayName(i);
        found.push_back(std::to_string(i) + ": " + (name ? name : "display") + " " + std::to_string(bounds.w) + "x" +
                        std::to_string(bounds.h));
    }
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
    return found;
}
