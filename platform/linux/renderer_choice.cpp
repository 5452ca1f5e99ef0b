#include "platform/linux/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without including OpenGL's headers

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// /dev/dri/card* or renderD* (every DRM driver), or NVIDIA's own device nodes.
bool gpuDeviceNodeExists()
{
    if (access("/dev/nvidiactl", F_OK) == 0)
        return true;
    DIR* dri = opendir("/dev/dri");
    if (!dri)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dri)) {
        if (startsWith(entry->d_name, "card") || startsWith(entry->d_name, "renderD")) {
            found = true;
            break;
        }
    }
    closedir(dri);
    return found;
}

// Mesa renders on the GPU under X only through DRI3 or DRI2; NVIDIA's driver brings its own GLX.
// A server without any of them (Xvfb, Xvnc) leaves OpenGL to a software rasteriser.
bool xServerRendersDirect(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error))
            return true;
    return false;
}

// The name OpenGL gives its renderer, for the context an OpenGL SDL renderer made current.
const char* currentGlRendererName()
{
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool videoDriverHasWindowFramebuffer(const char* videoDriver)
{
    if (!videoDriver)
        return true;
    for (const char* name : {"wayland", "kmsdrm"})
        if (std::strcmp(videoDriver, name) == 0)
            return false;
    return true;
}

RendererPath chooseRendererPath(const RendererFacts& facts)
{
    if (facts.requestedDriver && *facts.requestedDriver)
        return strcasecmp(facts.requestedDriver, "software") == 0 ? RENDERER_SOFTWARE : RENDERER_ACCELERATED;
    if (!facts.windowFramebuffer)
        return RENDERER_ACCELERATED;
    if (!facts.gpuDevice)
        return RENDERER_SOFTWARE;
    if (facts.videoDriver && std::strcmp(facts.videoDriver, "x11") == 0 && !facts.serverRendersDirect)
        return RENDERER_SOFTWARE;
    return RENDERER_ACCELERATED;
}

bool isSoftwareRasteriser(const char* glRenderer)
{
    if (!glRenderer)
        return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (strcasestr(glRenderer, name))
            return true;
    return false;
}

RendererFacts gatherRendererFacts(SDL_Window* window)
{
    RendererFacts facts;
    const char* requested = SDL_getenv(SDL_HINT_RENDER_DRIVER);
    facts.requestedDriver = requested && *requested ? requested : nullptr;
    facts.videoDriver = SDL_GetCurrentVideoDriver();
    facts.gpuDevice = gpuDeviceNodeExists();
    facts.serverRendersDirect = facts.gpuDevice && xServerRendersDirect(window);
    facts.windowFramebuffer = videoDriverHasWindowFramebuffer(facts.videoDriver);
    return facts;
}

namespace {

// SDL's first choice of accelerated renderer, or null. Unless one was asked for by name or it
// is the only way to the screen, OpenGL on a software rasteriser is given up.
SDL_Renderer* createAccelerated(SDL_Window* window, bool vsync, const RendererFacts& facts)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return renderer;
    // The facts said a GPU; OpenGL itself has the last word.
    if (!facts.requestedDriver && facts.windowFramebuffer && startsWith(info.name, "opengl") &&
        isSoftwareRasteriser(currentGlRendererName())) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

// SDL's software renderer on the window's framebuffer, or null where the window has none.
SDL_Renderer* createSoftware(SDL_Window* window)
{
    // Without this SDL would try an OpenGL context to see whether to back that framebuffer with
    // a texture. An explicit SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool isSoftwareRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

PresentRenderer createPresentRenderer(SDL_Window* window, bool vsync)
{
    RendererFacts facts = gatherRendererFacts(window);
    PresentRenderer made;
    if (chooseRendererPath(facts) == RENDERER_ACCELERATED) {
        made.renderer = createAccelerated(window, vsync, facts);
        if (!made.renderer && facts.windowFramebuffer)
            made.renderer = createSoftware(window);
    } else {
        made.renderer = createSoftware(window);
        if (!made.renderer) {
            // No framebuffer after all (or the named software renderer cannot start here): any
            // renderer that shows a picture beats none, a software rasteriser included.
            facts.windowFramebuffer = false;
            made.renderer = createAccelerated(window, vsync, facts);
        }
    }
    made.software = made.renderer && isSoftwareRenderer(made.renderer);
    return made;
}
