// Which of SDL's renderers draws the scaled picture: the accelerated one (OpenGL, with the
// driver's retrace wait) only where a GPU can run it; otherwise SDL's software renderer into
// the window's own framebuffer, paced by the frame pacer's sleep.
//
// Some video drivers give a window no framebuffer of its own (SDL's Wayland driver: a surface
// there is a buffer the client shares with the compositor, which SDL only makes through EGL).
// There OpenGL is the one way to the screen, a software rasteriser included, and is taken even
// without a GPU; where a chosen path fails to start, the other is tried before giving up.
//
// Without a GPU, OpenGL is a software rasteriser (mesa's llvmpipe): it does the same scaling
// more slowly and brings a compiler's worth of memory (about 90 MB resident) and start-up
// time. Whether a GPU is there is decided first from cheap facts, so that the rasteriser is
// never loaded on the common machines without one (a virtual X server, a container); where the
// facts allow a GPU but OpenGL still turns out to name a software rasteriser, the accelerated
// renderer is given up for the software one. A renderer asked for by name through SDL's own
// SDL_RENDER_DRIVER is taken as asked.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

enum RendererPath {
    RENDERER_ACCELERATED,  // SDL's first choice (OpenGL where it exists)
    RENDERER_SOFTWARE,     // SDL's software renderer on the window's framebuffer
};

struct RendererFacts {
    const char* requestedDriver = nullptr;  // SDL_RENDER_DRIVER as the user set it, or null
    const char* videoDriver = nullptr;      // SDL's current video driver ("x11", "wayland", ...)
    bool gpuDevice = false;                 // a DRM or NVIDIA device node exists
    bool serverRendersDirect = false;       // an X server offering DRI3, DRI2 or NVIDIA's GLX
    bool windowFramebuffer = true;          // the video driver gives windows a framebuffer
};

// False for the video drivers (by SDL's name) whose windows have no framebuffer for the
// software renderer to draw into: their windows are best made with SDL_WINDOW_OPENGL.
bool videoDriverHasWindowFramebuffer(const char* videoDriver);

RendererPath chooseRendererPath(const RendererFacts& facts);

// True for an OpenGL renderer string of a software rasteriser (llvmpipe, softpipe, swrast...).
bool isSoftwareRasteriser(const char* glRenderer);

// The facts for a window, gathered without loading any OpenGL library.
RendererFacts gatherRendererFacts(SDL_Window* window);

struct PresentRenderer {
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // presents copy into the window at once, with no retrace wait
};

// Creates the renderer for window, with the retrace wait when vsync and accelerated. An
// accelerated renderer found to run on a software rasteriser gives way to the software one
// where the window has a framebuffer; a path that cannot start gives way to the other.
PresentRenderer createPresentRenderer(SDL_Window* window, bool vsync);
